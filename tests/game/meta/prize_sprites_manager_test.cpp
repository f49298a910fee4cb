/*
 * Plays level wins against a PrizeSpritesManager and checks the pictures, the slider and the two
 * stored keys that carry progress between runs. Store has to come before Build, because the
 * manager reads the keys while the screen starts. A win is raised as LevelCompletedEvent and gets
 * 3 s of frames to settle: it adds 25 points, and at 100 the order moves on and the percentage
 * returns to 0. Pictures are told apart by the addresses of the fixture's sprites, and claims
 * counts the actions run for each prize record.
 */
#include "game/meta/prize_sprites_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/flow/events.h"
#include "game/flow/store_keys.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

constexpr int kMostPrizes = 4;

class PrizeTest : public test::FlowTest {
  protected:
    PrizeTest() {
        engine.scenes().Add({"level", [](sk::Engine&) {}});
        for (int i = 0; i < kMostPrizes; ++i) {
            // The widths 200, 210, 220 and 230 differ, so a fill area sized from the wrong prize's
            // picture fails the size check.
            masked[i].nativeSize = {200.f + 10 * i, 300};
        }
        getImage.nativeSize = {220, 90};
        nextImage.nativeSize = {180, 80};
    }

    // Writes the keys as an earlier run left them; a negative order leaves the store fresh.
    void Store(int order, float percentage) {
        if (order >= 0) {
            sk::SettingsStore::SetInt(StoreKeys::kPrizeSpriteOrder, order);
            sk::SettingsStore::SetFloat(StoreKeys::kPrizeSpritePercentage, percentage);
        }
    }

    // The screen with `orders.size()` prizes authored in that order, through its first frame.
    void Build(std::vector<int> orders) {
        // The screen is assembled dormant so that the manager wakes with its references and prizes
        // set. Its scale of 0 lets the tests tell a screen that a win has opened, at scale 1, from
        // one left alone.
        screen = engine.CreateDormant("PrizeScreen");
        screen->transform().setLocalScale({0, 0, 0});
        sk::SceneObject* area = engine.CreateObject("Area", &screen->transform());
        auto* background = engine.CreateObject("Background", &area->transform());
        background->AddComponent<sk::WidgetRect>();
        sk::SceneObject* fill = engine.CreateObject("FillArea", &area->transform());
        auto* fillRect = fill->AddComponent<sk::WidgetRect>();
        slider = area->AddComponent<sk::Slider>();
        // With a maximum of 100 the slider's value is the percentage itself.
        slider->setMaxValue(100);
        slider->fillRect = fillRect;
        sk::SceneObject* label = engine.CreateObject("Percentage", &screen->transform());
        sk::SceneObject* glow = engine.CreateObject("Light", &screen->transform());
        button = engine.CreateObject("Next", &screen->transform());
        button->AddComponent<sk::WidgetRect>();
        button->AddComponent<sk::Button>();

        manager = screen->AddComponent<PrizeSpritesManager>();
        manager->prizeSpriteArea = area;
        manager->sliderBackground = background->AddComponent<sk::Image>();
        manager->fillImage = fill->AddComponent<sk::Image>();
        manager->fillArea = fillRect;
        manager->percentageText = label->AddComponent<sk::Text>();
        manager->light = glow->AddComponent<sk::Image>();
        manager->nextButton = button;
        button->AddComponent<sk::Image>();
        manager->getImage = &getImage;
        manager->nextImage = &nextImage;
        for (size_t i = 0; i < orders.size(); ++i) {
            PrizeSprites prize;
            prize.order = orders[i];
            prize.maskedVersion = &masked[i];
            prize.original = &original[i];
            // i is captured by value, so each listener counts under its record's place in the
            // list, whatever order that record carries.
            prize.claimEvent.AddListener([this, i] { ++claims[i]; });
            manager->prizeSprites.push_back(std::move(prize));
        }
        engine.BringToLife(*screen);
        engine.KeepAcrossLoads(screen);
        engine.Frame(0.02f);
    }

    void RunSeconds(float seconds) {
        // The small margin keeps float error in the sum from adding a frame. 1.4 s is then 28
        // frames, and 1.4 + 0.6 + 1 adds up to the 3 s of Win.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine.Frame(0.05f);
        }
    }
    void Win() {
        Events::LevelCompletedEvent.Raise();
        RunSeconds(3);
    }
    std::string Label() const { return manager->percentageText->text(); }
    int StoredOrder() const { return sk::SettingsStore::GetInt(StoreKeys::kPrizeSpriteOrder); }
    float StoredPercentage() const {
        return sk::SettingsStore::GetFloat(StoreKeys::kPrizeSpritePercentage);
    }
    const sk::SpriteAsset* ButtonPicture() const {
        return button->GetComponent<sk::Image>()->sprite.get();
    }

    std::array<sk::SpriteAsset, kMostPrizes> masked, original;
    sk::SpriteAsset getImage, nextImage;
    std::array<int, kMostPrizes> claims{};
    sk::SceneObject* screen = nullptr;
    sk::SceneObject* button = nullptr;
    sk::Slider* slider = nullptr;
    PrizeSpritesManager* manager = nullptr;
};

struct WinCase {
    const char* name;
    int storedOrder;  // -1: a fresh store
    float storedPercentage;
    int prizes;
    bool completes;  // the button shows getImage and the prize is won
    int orderAfter;
    float percentageAfter;
    std::string labelAfter;
    bool retiresAfterLoad;

    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
};

class PrizeWinTest : public PrizeTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(PrizeWinTest, OneWinOverAPreparedStore) {
    const WinCase c = GetParam();
    Store(c.storedOrder, c.storedPercentage);
    // Prizes with equal orders keep the sequence in which they were listed, so the stored order
    // serves directly as an index into masked and original.
    Build(std::vector<int>(static_cast<size_t>(c.prizes), 0));
    const int order = c.storedOrder < 0 ? 0 : c.storedOrder;
    const float start = c.storedOrder < 0 ? 0 : c.storedPercentage;
    EXPECT_EQ(StoredOrder(), order);
    EXPECT_TRUE(sk::SettingsStore::HasKey(StoreKeys::kPrizeSpritePercentage));
    EXPECT_EQ(manager->sliderBackground->sprite.get(), &masked[order]);
    EXPECT_EQ(manager->fillArea->sizeDelta, masked[order].nativeSize);
    EXPECT_EQ(manager->fillImage->sprite.get(), &original[order]);
    EXPECT_EQ(manager->fillImage->type, sk::ImageType::Filled);
    EXPECT_FLOAT_EQ(slider->value(), start);

    Events::LevelCompletedEvent.Raise();
    // No frame has passed since the event, so the manager must decide from the percentage before
    // the rise whether this win completes the prize. The button is still at scale 0 and grows to
    // 1.7 later.
    EXPECT_EQ(ButtonPicture(), c.completes ? &getImage : &nextImage);
    EXPECT_EQ(button->transform().localScale(), sk::Vector3(0, 0, 0));
    RunSeconds(1.4f);
    EXPECT_FLOAT_EQ(slider->value(), start);  // the rise waits 1.5 s
    RunSeconds(0.6f);
    EXPECT_GT(slider->value(), start);
    EXPECT_LT(slider->value(), std::min(start + 25, 100.f));
    RunSeconds(1);
    EXPECT_EQ(Label(), c.labelAfter);
    EXPECT_EQ(StoredOrder(), c.orderAfter);
    EXPECT_FLOAT_EQ(StoredPercentage(), c.percentageAfter);
    EXPECT_EQ(manager->destroyAfterLoad, c.retiresAfterLoad);
    EXPECT_EQ(button->transform().localScale(), sk::Vector3(1.7f, 1.7f, 1.7f));
    EXPECT_TRUE(manager->light->enabled());
    EXPECT_EQ(screen->transform().localScale(), sk::Vector3(1, 1, 1));
    // A completed prize still shows its full picture until the next win.
    EXPECT_EQ(manager->fillImage->sprite.get(), &original[order]);

    // The load starts the wait for retirement: the screen is still active after 0.9 s and, if its
    // flag is set, inactive after 1.1 s. It survives the load itself because Build keeps it.
    engine.LoadScene(0);
    RunSeconds(0.9f);
    EXPECT_TRUE(screen->activeSelf());
    RunSeconds(0.2f);
    EXPECT_EQ(screen->activeSelf(), !c.retiresAfterLoad);
}

// In the two rows that retire, the order after the win is the index of the last prize: 3 with four
// prizes, 2 with three. ThreeQuarters ends on 1 with four prizes and stays.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrizeWinTest,
    ::testing::Values(WinCase{"FirstRun", -1, 0, 4, false, 0, 25, "25%", false},
                      WinCase{"Half", 0, 50, 4, false, 0, 75, "75%", false},
                      WinCase{"ThreeQuarters", 0, 75, 4, true, 1, 0, "100%", false},
                      // Not a multiple of 25: the slider's range stops it at 100.
                      WinCase{"Eighty", 2, 80, 4, false, 3, 0, "100%", true},
                      WinCase{"LastButOneOfThree", 1, 75, 3, true, 2, 0, "100%", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrizeTest, AfterACompletionTheNextWinShowsTheNextPrizeFromZero) {
    Store(0, 75);
    Build({0, 0, 0});
    Win();
    // The event is raised without running frames, to show that the new pictures and "0%" replace
    // the finished prize at once. The 25 points arrive with time.
    Events::LevelCompletedEvent.Raise();
    EXPECT_EQ(manager->sliderBackground->sprite.get(), &masked[1]);
    EXPECT_EQ(manager->fillImage->sprite.get(), &original[1]);
    EXPECT_EQ(Label(), "0%");
    RunSeconds(3);
    EXPECT_EQ(Label(), "25%");
    EXPECT_FLOAT_EQ(StoredPercentage(), 25);
}

TEST_F(PrizeTest, PrizesAreShownByTheirOrder) {
    Build({5, 1, 3});  // records 0, 1, 2 carry orders 5, 1, 3
    // Sorted by their orders 1, 3 and 5, the records come as 1, 2, 0. The current order is thus a
    // position in that sequence, not a value of the order field. IncreaseOrder moves the position
    // and ReplaceSprites then shows it.
    EXPECT_EQ(manager->sliderBackground->sprite.get(), &masked[1]);
    manager->IncreaseOrder();
    manager->ReplaceSprites();
    EXPECT_EQ(manager->sliderBackground->sprite.get(), &masked[2]);
    manager->IncreaseOrder();
    manager->ReplaceSprites();
    EXPECT_EQ(manager->sliderBackground->sprite.get(), &masked[0]);
}

TEST_F(PrizeTest, EveryPrizeWonRetiresTheScreenOnItsFirstFrameAndWinsChangeNothing) {
    // Order 3 with three prizes is one past the last index, so nothing is left to show. The final
    // scale of 0 proves that the win did not open the screen.
    Store(3, 0);
    Build({0, 0, 0});
    EXPECT_FALSE(screen->activeSelf());
    Win();
    EXPECT_EQ(StoredOrder(), 3);
    EXPECT_FLOAT_EQ(StoredPercentage(), 0);
    EXPECT_EQ(screen->transform().localScale(), sk::Vector3(0, 0, 0));
}

TEST_F(PrizeTest, AnEmptyListRetiresTheScreen) {
    // A fresh store starts at order 0, which already equals the count of an empty list, so this
    // ends like a list that is fully won.
    Build({});
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(PrizeTest, EachClaimRunsTheNewlyCurrentPrizesActionsOncePerCompletionSoFar) {
    Store(0, 75);
    Build({0, 0, 0, 0});
    ASSERT_TRUE(button->GetComponent<sk::Button>()->Click());
    EXPECT_EQ(claims, (std::array<int, kMostPrizes>{0, 0, 0, 0}));  // nothing won yet
    Win();
    button->GetComponent<sk::Button>()->Click();
    EXPECT_EQ(claims, (std::array<int, kMostPrizes>{0, 1, 0, 0}));
    // These wins take the second prize to 25, 50, 75 and 100, which makes the second completion.
    // The click then runs the action of record 2 twice and leaves record 1 at its single claim.
    for (int win = 0; win < 4; ++win) {
        Win();
    }
    button->GetComponent<sk::Button>()->Click();
    EXPECT_EQ(claims, (std::array<int, kMostPrizes>{0, 1, 2, 0}));
}

TEST_F(PrizeTest, AClaimPastTheLastPrizeDoesNothing) {
    Store(3, 75);
    Build({0, 0, 0, 0});
    Win();
    // Order 4 equals the number of prizes, so there is no current record and the click must not
    // read past the list.
    EXPECT_EQ(StoredOrder(), 4);
    button->GetComponent<sk::Button>()->Click();
    EXPECT_EQ(claims, (std::array<int, kMostPrizes>{0, 0, 0, 0}));
}

TEST_F(PrizeTest, HidingShrinksThePrizeAreaAway) {
    Store(0, 0);
    Build({0, 0});
    Win();
    manager->HideSprites();
    RunSeconds(1);
    EXPECT_EQ(manager->prizeSpriteArea->transform().localScale(), sk::Vector3(0, 0, 0));
}

}  // namespace
}  // namespace skirmish
