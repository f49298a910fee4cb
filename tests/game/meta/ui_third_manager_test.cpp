/*
 * Runs the character shop beside a flow manager and checks what is paid, what is stored and which
 * pictures, prices and screens are shown. Each Shop owns its store, engine and scene; its
 * constructor writes the prepared state before it runs the opening frame, since the shop reads
 * ownership while it starts. The tests then pick, buy or change screens and read the result
 * through small helpers such as Button, Large and Owned. One character index links the buttons,
 * the four picture lists, the prices and the "buy" keys.
 */
#include "game/meta/ui_third_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

constexpr int kCharacters = 6;

// The store before the shop wakes: owned characters, the pick "_" (-1: absent) and the score.
struct Store {
    std::vector<int> owned;
    int choice = -1;
    float score = 0;
};

// A shop of six buttons with their price labels and four sets of pictures beside a flow
// manager, over a prepared store of its own; its first frame has run.
class Shop {
  public:
    explicit Shop(const Store& prepared) {
        sk::SettingsStore::Bind(engine, &folder.store());
        // Ownership is one key for each character with the index as its value, such as "buy3"
        // holding 3. The shop's own purchases are later checked for the same form.
        for (int i : prepared.owned) {
            store().SetInt("buy" + std::to_string(i), i);
        }
        // -1 leaves the key out, which is not the same as a stored 0; Choice reports a missing key
        // as -1 again.
        if (prepared.choice >= 0) {
            store().SetInt("_", prepared.choice);
        }
        store().SetFloat("Score", prepared.score);
        engine.scenes().Add({"level", [](sk::Engine&) {}});
        sk::SceneObject* canvas = engine.CreateDormant("Canvas");
        flow = canvas->AddComponent<UIManager>();
        flow->hudScore = Child(canvas, "Score")->AddComponent<sk::Text>();
        shop = canvas->AddComponent<UIThirdManager>();
        shop->playScreen = Child(canvas, "Play");
        shop->defeatScreen = Child(canvas, "Defeat");
        shop->levelCompletedScreen = Child(canvas, "Completed");
        shop->buyScreen = Child(canvas, "Shop");
        shop->spritesMainImage = Child(canvas, "Main")->AddComponent<sk::Image>();
        for (int i = 0; i < kCharacters; ++i) {
            sk::SceneObject* button = Child(&*shop->buyScreen, "Button" + std::to_string(i));
            button->AddComponent<sk::Image>();
            // The "?" stands until the shop writes the label, so an empty price proves that the
            // shop cleared it.
            Child(button, "Price")->AddComponent<sk::Text>()->setText("?");
            shop->buttons.push_back(button);
            // The four picture lists run parallel to buttons, so each gets one entry per character
            // in the same order.
            shop->defaultChoosenSprites.push_back(&plain[i]);
            shop->spritesChoosen.push_back(&picked[i]);
            shop->spritesBought.push_back(&bought[i]);
            shop->spritesChoosenMain.push_back(&large[i]);
        }
        engine.BringToLife(*canvas);
        engine.Frame(0.02f);
    }
    sk::SettingsFile& store() { return folder.store(); }
    sk::SceneObject* Child(sk::SceneObject* parent, const std::string& name) {
        return engine.CreateObject(name, &parent->transform());
    }

    std::string Price(int i) const {
        return shop->buttons[i]->GetComponentInChildren<sk::Text>()->text();
    }
    // What button i shows: "plain", "picked", "bought" or "none".
    std::string Button(int i) const {
        // The picture is compared with those of index i alone, so a button showing another
        // character's picture reads "none", as does one with no picture yet.
        const sk::SpriteAsset* s = shop->buttons[i]->GetComponent<sk::Image>()->sprite.get();
        return s == &plain[i]    ? "plain"
               : s == &picked[i] ? "picked"
               : s == &bought[i] ? "bought"
                                 : "none";
    }
    int Large() const {
        for (int i = 0; i < kCharacters; ++i) {
            if (shop->spritesMainImage->sprite.get() == &large[i]) {
                return i;
            }
        }
        return -1;
    }

    std::vector<std::string> Buttons() const {
        std::vector<std::string> shown;
        for (int i = 0; i < kCharacters; ++i) {
            shown.push_back(Button(i));
        }
        return shown;
    }
    std::vector<int> Owned() {
        std::vector<int> owned;
        // The search goes one index past the last character, so a stray "buy6" would show up in
        // the result.
        for (int i = 0; i < kCharacters + 1; ++i) {
            if (store().HasKey("buy" + std::to_string(i))) {
                owned.push_back(i);
            }
        }
        return owned;
    }
    int Choice() { return store().HasKey("_") ? store().GetInt("_") : -1; }

    // Declared before the engine that is bound to its store, and so destroyed after it. With the
    // two swapped, the engine would outlive the store it is bound to.
    test::StoreFolder folder;
    sk::Engine engine;
    std::array<sk::SpriteAsset, kCharacters> plain, picked, bought, large;
    UIManager* flow = nullptr;
    UIThirdManager* shop = nullptr;
};

TEST(ShopPrices, SixCharactersAndOneFigureForAnyOther) {
    // Indices 0 to 5 have prices of their own, while 6 and -1 test both sides of that range and
    // share one figure.
    const std::map<int, int> prices{{0, 0},    {1, 500},  {2, 1000},  {3, 1250},
                                    {4, 1500}, {5, 2000}, {6, 15050}, {-1, 15050}};
    for (const auto& [index, price] : prices) {
        EXPECT_EQ(UIThirdManager::MoneyToBuy(index), price) << index;
    }
}

// One step in the shop and what must follow from it.
struct ShopCase {
    const char* name;
    Store before;
    std::vector<int> picks;  // ChooseCharacter, in order
    bool buy;                // then BuyCharaterButton
    float scoreAfter;
    int choiceAfter;  // "_" (-1: absent)
    std::vector<int> ownedAfter;
    int largeAfter;
    std::vector<std::string> buttonsAfter;  // the six buttons' pictures
};

TEST(ShopSteps, PickingAndBuying) {
    // A pick repaints all six buttons: owned ones as bought, an unowned pick as picked, the rest
    // as plain. Buying takes the price of the last pick from the score, so picks 2 and 1 with 600
    // points leave 600 - 500 = 100. The stored choice and the large picture follow an owned or
    // newly bought character. An unowned pick or character 0 leaves both as they were, which is
    // why picks 4 and 0 end on 4.
    const ShopCase cases[] = {
        {"exact score buys",
         {{}, -1, 1250},
         {3},
         true,
         0,
         3,
         {3},
         3,
         {"plain", "plain", "plain", "bought", "plain", "plain"}},
        {"half a point short",
         {{}, -1, 1249.5f},
         {3},
         true,
         1249.5f,
         -1,
         {},
         0,
         {"plain", "plain", "plain", "picked", "plain", "plain"}},
        {"owned costs nothing",
         {{2}, 2, 5000},
         {2},
         true,
         5000,
         2,
         {2},
         2,
         {"plain", "plain", "bought", "plain", "plain", "plain"}},
        {"character 0 is free and never owned",
         {{}, -1, 5000},
         {0},
         true,
         5000,
         -1,
         {},
         0,
         {"picked", "plain", "plain", "plain", "plain", "plain"}},
        {"picking 0 keeps the other choice",
         {{4}, 4, 0},
         {4, 0},
         false,
         0,
         4,
         {4},
         4,
         {"picked", "plain", "plain", "plain", "bought", "plain"}},
        {"picking unowned marks only",
         {{1}, 1, 0},
         {5},
         false,
         0,
         1,
         {1},
         1,
         {"plain", "bought", "plain", "plain", "plain", "picked"}},
        {"buying uses the last pick",
         {{}, -1, 600},
         {2, 1},
         true,
         100,
         1,
         {1},
         1,
         {"plain", "bought", "plain", "plain", "plain", "plain"}},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop(c.before);
        for (int pick : c.picks) {
            shop.shop->ChooseCharacter(pick);
        }
        if (c.buy) {
            shop.shop->BuyCharaterButton();
        }
        // Exact comparison works because the scores are whole or end in .5, which a float holds
        // without rounding. The score in memory and the stored one must agree.
        EXPECT_EQ(shop.flow->score, c.scoreAfter);
        EXPECT_EQ(shop.store().GetFloat("Score"), c.scoreAfter);
        EXPECT_EQ(shop.Choice(), c.choiceAfter);
        EXPECT_EQ(shop.Owned(), c.ownedAfter);
        for (int owned : c.ownedAfter) {
            EXPECT_EQ(shop.store().GetInt("buy" + std::to_string(owned)), owned);
            EXPECT_EQ(shop.Price(owned), "");
        }
        EXPECT_EQ(shop.Large(), c.largeAfter);
        EXPECT_EQ(shop.Buttons(), c.buttonsAfter);
    }
}

TEST(ShopStart, PricesAndTheLargePictureByHowManyAreOwned) {
    {
        // The inner scope ends this shop with its engine and store before the second is built, so
        // the static instance is checked while a single shop exists.
        Shop fresh(Store{});
        EXPECT_EQ(fresh.Price(0), "");
        const std::vector<std::string> prices{"500", "1000", "1250", "1500", "2000"};
        for (int i = 1; i < kCharacters; ++i) {
            // prices starts at character 1, so character 3 reads entry 2, "1250".
            EXPECT_EQ(fresh.Price(i), prices[static_cast<size_t>(i - 1)]);
        }
        EXPECT_EQ(fresh.Large(), 0);
        EXPECT_EQ(UIThirdManager::instance.get(), fresh.shop);
    }
    Shop restarted(Store{{2, 4}, 4, 0});
    EXPECT_EQ(restarted.Large(), 2);  // two owned, whatever the pick
    EXPECT_EQ(restarted.Choice(), 4);
    // At the start just the owned characters have their buttons painted. The others read "none"
    // here, where a pick would have made them "plain".
    EXPECT_EQ(restarted.Buttons(),
              (std::vector<std::string>{"none", "none", "bought", "none", "bought", "none"}));
    EXPECT_EQ(restarted.Price(2), "");
    EXPECT_EQ(restarted.Price(3), "1250");
}

struct BackCase {
    const char* openedFrom;
    bool levelEnded;
    const char* shownAfter;
};

TEST(ShopScreens, LeavingReturnsToTheLevelCompletedScreenOnlyAfterTheWin) {
    for (const BackCase& c : {BackCase{"Play", false, "Play"}, BackCase{"Defeat", false, "Play"},
                              BackCase{"Completed", true, "Completed"}}) {
        Shop shop(Store{});
        sk::SceneObject* director = shop.engine.CreateObject("Director");
        // This flag, not the screen the shop was opened from, settles the way back: from Defeat
        // with the level not ended, the shop returns to Play.
        director->AddComponent<UISecondManager>()->isLevelEnded = c.levelEnded;
        // Leaves exactly one of the three screens open, matched by the names given in the Shop
        // constructor, so that GoShopScreen has to hide a different one in each case.
        for (const sk::Ref<sk::SceneObject>& screen :
             {shop.shop->playScreen, shop.shop->defeatScreen, shop.shop->levelCompletedScreen}) {
            screen->SetActive(screen->name() == c.openedFrom);
        }
        shop.shop->GoShopScreen();
        EXPECT_TRUE(shop.shop->buyScreen->activeSelf());
        EXPECT_FALSE(shop.shop->playScreen->activeSelf());
        EXPECT_FALSE(shop.shop->defeatScreen->activeSelf());
        EXPECT_FALSE(shop.shop->levelCompletedScreen->activeSelf());
        shop.shop->GoBackButton_check();
        std::vector<std::string> shown;
        for (const sk::Ref<sk::SceneObject>& screen :
             {shop.shop->playScreen, shop.shop->defeatScreen, shop.shop->levelCompletedScreen,
              shop.shop->buyScreen}) {
            if (screen->activeSelf()) {
                shown.push_back(screen->name());
            }
        }
        // Comparing the whole list also proves that the shop has closed and that no second screen
        // is open.
        EXPECT_EQ(shown, std::vector<std::string>{c.shownAfter}) << c.openedFrom;
    }
}

}  // namespace
}  // namespace skirmish
