/*
 * Follows money from the event that spawns it to the score label it lands on, and one shower coin
 * from its first frame to its destruction. The fixture records each vibration request together
 * with the label's text at that moment, and the money tests compare those two lists with the final
 * score. They may adjust the transformer first, then call Start, raise the event and step frames
 * of 0.05 s. The shower coin test builds a separate engine and canvas for each of its passes.
 */
#include "game/presentation/money_transformer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/clone.h"
#include "engine/device/vibration.h"
#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "game/presentation/coin_ui_movement_controller.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

// The fixed step behind the frame counts here: 0.3 s is 6 frames and 0.75 s is 15.
constexpr float kDt = 0.05f;

const char* kCoin = R"({"name": "Coin"})";
const char* kNote = R"({"name": "Note"})";
const char* kShowerCoin = R"({"name": "ShowerCoin",
    "components": [{"type": "CoinUIMovementController"}]})";

// A flow manager with its score label and score centre, which survive the first frame's scene
// load, and a money transformer beside it.
class MoneyFlightTest : public test::FlowTest {
  protected:
    // The canvas stays dormant while its fields are filled in, and until Start wakes it a test can
    // still change them, as the banknote test does with isCoin.
    MoneyFlightTest()
        : content(test::TemplateContent(
              {{"coin", kCoin}, {"note", kNote}, {"shower_coin", kShowerCoin}})) {
        engine.scenes().Add({"level", [](sk::Engine&) {}});
        canvas = engine.CreateDormant("Canvas");
        flow = canvas->AddComponent<UIManager>();
        sk::SceneObject* label = engine.CreateObject("Score", &canvas->transform());
        // The label and the score centre lie 20 units apart in x, so an end position tells which
        // of them was the goal: 900 for the label, 880 for the centre.
        label->transform().setPosition({900, 1800, 0});
        flow->hudScore = label->AddComponent<sk::Text>();
        flow->scoreHudCenter = engine.CreateObject("ScoreCentre", &canvas->transform());
        flow->scoreHudCenter->transform().setPosition({880, 1800, 0});
        money = canvas->AddComponent<MoneyTransformer>();
        money->coin2D = test::FindTemplate(*content, "coin");
        money->money2D = test::FindTemplate(*content, "note");
        money->scaleOfCoinOrMoney = {2, 2, 2};
        // The label is read inside the handler, so an entry shows the text as it stands when the
        // request is made, with the landing share already added.
        buzz = sk::Vibration::Requests().Connect([this](int ms) {
            buzzes.push_back(ms);
            labels.push_back(flow->hudScore->text());
        });
    }
    // The handler captures this fixture, while the signal is reached through a static call and
    // does not belong to the engine, so the connection must be cut before the recording vectors
    // are gone.
    ~MoneyFlightTest() override { sk::Vibration::Requests().Disconnect(buzz); }

    void Start() {
        engine.BringToLife(*canvas);
        engine.Frame(kDt);
    }
    void RunFor(float seconds) {
        // The small margin absorbs rounding in the summed steps. Without it, a sum that ends just
        // under 0.3 after six steps would run a seventh frame.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
        }
    }
    // Spawned icons are parented to the score label, so its children are the icons.
    std::vector<sk::Transform*> Icons() const { return flow->hudScore->transform().children(); }

    std::unique_ptr<sk::Content> content;
    sk::SceneObject* canvas = nullptr;
    UIManager* flow = nullptr;
    MoneyTransformer* money = nullptr;
    sk::ConnectionId buzz = 0;
    std::vector<int> buzzes;
    std::vector<std::string> labels;  // the score label at each landing
};

TEST_F(MoneyFlightTest, TwentyFiveArrivesInTenEqualSharesShownRounded) {
    Start();
    Events::SpawnMoneyEvent.Raise({0, 0, 0}, 25.f);
    const std::vector<sk::Transform*> icons = Icons();
    ASSERT_EQ(icons.size(), 10u);
    for (sk::Transform* icon : icons) {
        EXPECT_EQ(icon->object().name(), "Coin");
        EXPECT_EQ(icon->localScale(), sk::Vector3(2, 2, 2));
    }
    RunFor(0.3f);
    EXPECT_TRUE(buzzes.empty());  // none has landed before 0.4 s
    RunFor(1.f);
    EXPECT_EQ(buzzes, std::vector<int>(10, 5));
    // Each share is 25 / 10 = 2.5, and a half is shown as the even neighbour: 2.5 reads 2, 7.5
    // reads 8, 12.5 reads 12, 17.5 reads 18 and 22.5 reads 22. The score itself keeps the
    // fractions, or the sum would not reach 25.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"2", "5", "8", "10", "12", "15", "18", "20", "22", "25"}));
    EXPECT_FLOAT_EQ(flow->score, 25.f);
    EXPECT_FLOAT_EQ(store().GetFloat("Score"), 25.f);
    // Landed icons are switched off and not destroyed, so the pointers taken before the flight can
    // still be used. Their scale has gone from the 2 they were given to 1.
    for (sk::Transform* icon : icons) {
        EXPECT_FALSE(icon->object().activeSelf());
        EXPECT_EQ(icon->position(), sk::Vector3(900, 1800, 0));
        EXPECT_FLOAT_EQ(icon->localScale().x, 1.f);
    }
}

// An amount of zero is not skipped: ten shares of 0 still fly, and their landings leave the label
// at 0.
TEST_F(MoneyFlightTest, NothingStillFliesAndBuzzesOnEveryLanding) {
    Start();
    Events::SpawnMoneyEvent.Raise({0, 0, 0}, 0.f);
    EXPECT_EQ(Icons().size(), 10u);
    RunFor(1.5f);
    EXPECT_EQ(buzzes, std::vector<int>(10, 5));
    EXPECT_EQ(labels, std::vector<std::string>(10, "0"));
    EXPECT_EQ(flow->score, 0.f);
}

TEST_F(MoneyFlightTest, BanknotesWhenNotCoins) {
    money->isCoin = false;
    Start();
    Events::SpawnMoneyEvent.Raise({0, 0, 0}, 10.f);
    ASSERT_EQ(Icons().size(), 10u);
    EXPECT_EQ(Icons()[0]->object().name(), "Note");
}

TEST_F(MoneyFlightTest, NothingIsMadeWhileDisabled) {
    Start();
    money->setEnabled(false);
    Events::SpawnMoneyEvent.Raise({0, 0, 0}, 10.f);
    RunFor(1.5f);
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(buzzes.empty());
}

// The coin's state after one frame. Once the coin is gone, the scale is recorded as -1 and the
// position as zero.
struct CoinSample {
    float at;  // seconds after the coin appeared
    float scale;
    sk::Vector3 position;
    bool alive;
    int splashes;
};

TEST_F(MoneyFlightTest, AShowerCoinGrowsFliesSplashesAndIsGone) {
    // The second pass has no listener for the splash event and shows that growth, flight and
    // destruction do not depend on one.
    for (bool listening : {true, false}) {
        sk::Engine local;
        test::StoreFolder folder;
        sk::SettingsStore::Bind(local, &folder.store());
        local.scenes().Add({"level", [](sk::Engine&) {}});
        sk::SceneObject* root = local.CreateObject("Canvas");
        UIManager* manager = root->AddComponent<UIManager>();
        sk::SceneObject* label = local.CreateObject("Score", &root->transform());
        label->transform().setPosition({900, 1800, 0});
        manager->hudScore = label->AddComponent<sk::Text>();
        manager->scoreHudCenter = local.CreateObject("ScoreCentre", &root->transform());
        manager->scoreHudCenter->transform().setPosition({880, 1800, 0});
        // This frame takes the flow manager's scene load out of the way, so the coin's time starts
        // with the first sampled frame.
        local.Frame(kDt);
        std::vector<sk::Vector3> splashes;
        const sk::ConnectionId id =
            listening ? Events::SpawnVFXForUIEvent.Connect(
                            [&](const std::string& tag, sk::Vector3 at, float scale) {
                                EXPECT_EQ(tag, "yellowSplash");
                                EXPECT_EQ(scale, 100.f);
                                splashes.push_back(at);
                            })
                      : 0;
        sk::Ref<sk::SceneObject> coin =
            sk::Clone(*test::FindTemplate(*content, "shower_coin"), &root->transform());
        coin->transform().setLocalPosition({100, 200, 0});
        // Entry i holds the state at (i + 1) * 0.05 s, so seen[2] is 0.15 s, seen[11] is 0.6 s and
        // seen[13] is 0.7 s.
        std::vector<CoinSample> seen;
        for (int frame = 1; frame <= 17; ++frame) {
            local.Frame(kDt);
            seen.push_back({frame * kDt, coin ? coin->transform().localScale().x : -1,
                            coin ? coin->transform().position() : sk::Vector3::zero(), bool(coin),
                            static_cast<int>(splashes.size())});
        }
        // The lambda refers to locals of this pass, so it must not stay connected to the shared
        // event.
        if (listening) {
            Events::SpawnVFXForUIEvent.Disconnect(id);
        }
        EXPECT_LT(seen[0].scale, 0.5f);  // growing from nothing
        EXPECT_FLOAT_EQ(seen[4].scale, 1.f);
        EXPECT_EQ(seen[2].position, sk::Vector3(100, 200, 0));  // still in place at 0.15 s
        EXPECT_TRUE(seen[13].alive);                            // 0.7 s
        EXPECT_EQ(seen[13].position, sk::Vector3(880, 1800, 0));
        EXPECT_FALSE(seen[15].alive);  // 0.8 s: destroyed at 0.75 s
        EXPECT_EQ(seen[11].splashes, 0) << listening;
        EXPECT_EQ(seen[16].splashes, listening ? 1 : 0);
        if (listening) {
            ASSERT_EQ(splashes.size(), 1u);
            // The splash appears at the label, x = 900, although the coin itself flew to the
            // centre at 880.
            EXPECT_EQ(splashes[0], sk::Vector3(900, 1800, 0));
        }
    }
}

}  // namespace
}  // namespace skirmish
