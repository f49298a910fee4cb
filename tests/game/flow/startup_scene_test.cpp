// The shipped start-up scene, as the first run and the window's screenshot test rely on it.
#include <filesystem>

#include "engine/content/content.h"
#include "engine/scene/paths.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"
#include "game/flow/events.h"
#include "game/flow/game_manager.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"
#include "game/meta/names_and_scores.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

class StartupSceneTest : public test::FlowTest {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        sk::ContentErrors errors;
        // The content folder is found from this source file, three folders up from
        // tests/game/flow, rather than named on its own.
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../../../content").string();
        content = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
        // A fatal failure in SetUp skips the test body, so no test goes on with content that
        // loaded with errors. The message reads the first error only when there is one.
        ASSERT_TRUE(errors.empty()) << errors[0].ToString();
        content->Install(engine);
        engine.LoadSceneNow(0);
    }
    template <class T>
    T& At(const char* path) {
        sk::SceneObject* object = sk::FindByPath(engine, path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // Runs whole frames of 0.05 s, so the time simulated can pass the request by up to about a
    // frame. Callers leave a margin around the moments they check.
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            engine.Frame(0.05f);
        }
    }

    std::unique_ptr<sk::Content> content;  // outlives the engine's refs to its assets
};

TEST_F(StartupSceneTest, TheStartScreenSurvivesTheFirstLevelLoad) {
    ASSERT_TRUE(UIManager::Instance);
    ASSERT_TRUE(GameManager::Instance);
    const auto& button = At<sk::WidgetRect>("Canvas/StartScreen/StartButton");
    EXPECT_EQ(button.canvasRect().size, sk::Vector2(600, 180));
    // With the size above, the button spans 240 to 840 across and 370 to 550 in height.
    EXPECT_EQ(button.canvasRect().center(), sk::Vector2(540, 460));
    EXPECT_EQ(At<sk::Image>("Canvas/StartScreen/StartButton").color,
              sk::Color(0.2f, 0.7f, 0.3f, 1));
    EXPECT_EQ(At<sk::Text>("Canvas/StartScreen/StartButton/Label").text(), "START");
    engine.Frame(0.02f);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_TRUE(At<sk::Button>("Canvas/StartScreen/StartButton").isActiveAndEnabled());
    EXPECT_TRUE(At<sk::Text>("Canvas/RemainingPlayers/Count").isActiveAndEnabled());
    // The lookup gives null when nothing matches. The canvas lasts through the load, but no logo
    // may be left in the new scene.
    EXPECT_EQ(sk::FindByPath(engine, "Logo"), nullptr);
}

TEST_F(StartupSceneTest, AWinShowsConfettiAndThePrizeAndTheNextLevelTakesTheConfettiFirst) {
    engine.Frame(0.02f);
    sk::SceneObject* confetti = sk::FindByPath(engine, "Canvas/Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->activeSelf());
    UIManager::Instance->LevelCompleted();  // the first win of a fresh run
    EXPECT_TRUE(confetti->activeSelf());
    RunSeconds(3);
    EXPECT_EQ(At<sk::Text>("Canvas/PrizeScreen/Percentage").text(), "25%");
    // The stored number and the label must agree: one win on a fresh store gives 25, shown with a
    // percent sign.
    EXPECT_FLOAT_EQ(sk::SettingsStore::GetFloat(StoreKeys::kPrizeSpritePercentage), 25);

    // Starts as true so that the test also fails if the level start is never raised. The handler
    // samples the confetti during the raise, because a check after NextLevel returns could not
    // tell which came first.
    bool confettiAtStart = true;
    const auto id =
        Events::LevelStartedEvent.Connect([&] { confettiAtStart = confetti->activeSelf(); });
    UIManager::Instance->NextLevel();
    // The handler refers to local variables and the event is global, so it must be disconnected
    // before this test returns.
    Events::LevelStartedEvent.Disconnect(id);
    EXPECT_FALSE(confettiAtStart);
}

TEST_F(StartupSceneTest, TheLeaderboardStepShowsThePlayerAmongTheBotsOfTheBoard) {
    engine.Frame(0.02f);
    UIManager::Instance->LevelCompleted();
    RunSeconds(4);  // past the prize screen
    UIManager::Instance->LeaderBoardCount();
    RunSeconds(2.5f);
    // The rank is read back from the store and the expected texts are worked out from it: rank 10
    // would show "#4010" with a score of 690.
    const int r = sk::SettingsStore::GetInt(StoreKeys::kCurrentLevelRank);
    const char* you = "Canvas/LevelCompletedScreen/LeaderBoard/Board/List/You";
    std::string rank = "#";
    rank += std::to_string(4000 + r);
    EXPECT_EQ(At<NamesAndScores>(you).Rank()->text(), rank);
    EXPECT_EQ(At<NamesAndScores>(you).Score()->text(), std::to_string(700 - r));
    EXPECT_EQ(At<sk::WidgetRect>("Canvas/LevelCompletedScreen/LeaderBoard/Board")
                  .transform()
                  .localScale(),
              sk::Vector3(1, 1, 1));
    // Counts only rows that are switched on, as the list may also hold hidden ones.
    int shown = 0;
    for (sk::Transform* row :
         sk::FindByPath(engine, "Canvas/LevelCompletedScreen/LeaderBoard/Board/List/Rows")
             ->transform()
             .children()) {
        shown += row->object().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 599);  // 598 bots and the placeholder
}

}  // namespace
}  // namespace skirmish
