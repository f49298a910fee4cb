// The real content played level after level the way a finger meets it: every press goes
// through the window's layout and hit test, so a button scaled to nothing or covered is caught.
#include <gtest/gtest.h>

#include <sstream>

#include "app/render/pointer_input.h"
#include "app/render/widget_press.h"
#include "app/sim/session.h"
#include "engine/scene/paths.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"

namespace sk {
namespace {

constexpr const char* kStop = "Canvas/LevelCompletedScreen/Panel/StopButton";
constexpr const char* kRanking = "Canvas/LevelCompletedScreen/Panel/LeaderboardButton";
constexpr const char* kRetry = "Canvas/DefeatScreen/Panel/RetryButton";
constexpr const char* kBoard = "Canvas/LevelCompletedScreen/LeaderBoard/Board";
constexpr const char* kPrizeNext = "Canvas/PrizeScreen/NextButton";

class LevelToLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SessionOptions options;
        options.contentDir = SKIRMISH_CONTENT_DIR;
        options.freshStore = true;
        options.seed = 1;
        std::ostringstream err;
        session = Session::Open(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        session->Boot();
        Run(0.5);
    }

    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            session->engine().Frame(1.f / 60);
        }
    }

    // Presses the widget at `path` where it is on screen; empty when the press landed on it.
    std::string Press(const char* path) {
        SceneObject* object = FindByPath(session->engine(), path);
        if (!object) {
            return "is not there";
        }
        LayOutUi(session->engine(), layout);
        Vector2 point;
        std::string problem;
        if (!PlaceOfPress(layout, *object, &point, &problem)) {
            return problem;
        }
        PointerInput pointer(session->engine());
        pointer.Down({PointerKind::Touch, 1}, point);
        pointer.Up({PointerKind::Touch, 1}, point);
        return "";
    }

    skirmish::UIManager& flow() { return *skirmish::UIManager::Instance; }

    std::unique_ptr<Session> session;
    UiLayout layout;
};

TEST_F(LevelToLevelTest, EveryLevelCompletedScreenCanBePressedOnward) {
    EXPECT_EQ(Press("Canvas/StartScreen/StartButton"), "");
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Run(5);  // the countdown, then play
        EXPECT_EQ(session->engine().activeSceneIndex(), level);
        flow().LevelCompleted();
        Run(1);
        // The prize screen comes first, over everything, until its next button sends it away.
        EXPECT_EQ(Press(kRanking), "is covered by \"Canvas/PrizeScreen\"");
        EXPECT_EQ(Press(kPrizeNext), "is scaled to nothing");  // grows once the fill has risen
        Run(2.2);
        EXPECT_EQ(Press(kPrizeNext), "");
        Run(1.2);
        EXPECT_EQ(Press(kPrizeNext), "is scaled to nothing");
        EXPECT_EQ(Press(kBoard), "is scaled to nothing");  // until RANKING grows it
        EXPECT_EQ(Press(kRanking), "");
        Run(1.5);
        EXPECT_EQ(Press(kBoard), "takes no presses");  // shown at full size
        EXPECT_EQ(Press(kStop), "");
        Run(0.1);
        // The protect panel is over everything while the screen shrinks away.
        EXPECT_EQ(Press(kStop).rfind("is covered by \"Canvas/ProtectPanel\"", 0), 0u);
        Run(4.5);  // the coins land, the next level loads, the screen shrinks away
        EXPECT_EQ(Press(kStop), "is not shown");
        EXPECT_EQ(Press(kBoard), "is not shown");  // the leaderboard left with its screen
    }
    EXPECT_EQ(session->engine().activeSceneIndex(), 4);
    EXPECT_EQ(flow().currentLevel, 4);
}

TEST_F(LevelToLevelTest, EveryDefeatScreenCanBePressedToRetry) {
    EXPECT_EQ(Press("Canvas/StartScreen/StartButton"), "");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        Run(5);
        // A real failure follows the player's death; with the player alive the opponents would
        // go on shooting, and a death after the called failure would fail the level again.
        skirmish::UISecondManager::instance->Enemy_DeActivate();
        flow().LevelFailed();
        EXPECT_EQ(Press(kRetry), "is not shown");  // the defeat screen waits two seconds
        Run(2.5);
        EXPECT_EQ(Press(kRetry), "");
        Run(3.5);
        EXPECT_EQ(Press(kRetry), "is not shown");
    }
    EXPECT_EQ(session->engine().activeSceneIndex(), 1);
}

TEST_F(LevelToLevelTest, TheTesterPanelOpensClosesAndLoadsALevelWherePressed) {
    constexpr const char* kOpener = "Canvas/DebugPanel/DebugOpener";
    constexpr const char* kClose = "Canvas/DebugPanel/DebugMenu/CloseDebugPanel";
    constexpr const char* kFirstLevel = "Canvas/DebugPanel/DebugMenu/LevelList/Content/LevelButton";
    EXPECT_EQ(Press(kOpener), "");
    Run(0.1);
    EXPECT_EQ(Press(kOpener), "is not shown");
    // The open menu swallows presses: none reaches the joystick behind it.
    PointerInput behind(session->engine());
    behind.Down({PointerKind::Touch, 2}, {540, 200});
    EXPECT_FALSE(behind.dragAxes());
    behind.Cancel({PointerKind::Touch, 2});
    EXPECT_EQ(Press(kClose), "");
    Run(0.1);
    EXPECT_EQ(Press(kFirstLevel), "is not there");

    // A press that ends a move of the opener does not open it; a tap where it now stands does:
    // each press's own pointer-down tells the opener where it stood.
    SceneObject* opener = FindByPath(session->engine(), kOpener);
    ASSERT_NE(opener, nullptr);
    LayOutUi(session->engine(), layout);
    Vector2 point;
    std::string problem;
    ASSERT_TRUE(PlaceOfPress(layout, *opener, &point, &problem)) << problem;
    PointerInput pointer(session->engine());
    pointer.Down({PointerKind::Touch, 1}, point);
    opener->transform().Translate({20, 0, 0});
    pointer.Up({PointerKind::Touch, 1}, point + Vector2{20, 0});
    EXPECT_EQ(Press(kClose), "is not shown");
    EXPECT_EQ(Press(kOpener), "");
    Run(0.1);
    EXPECT_EQ(Press(kFirstLevel), "");
    Run(0.1);
    EXPECT_EQ(session->engine().activeSceneIndex(), 0);
    EXPECT_EQ(flow().currentLevel, 0);
    EXPECT_EQ(Press(kClose), "is not shown");
}

}  // namespace
}  // namespace sk
