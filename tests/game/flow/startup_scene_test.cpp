// The shipped start-up scene, as the first run and the window's screenshot test rely on it.
#include <filesystem>

#include "engine/content/content.h"
#include "engine/scene/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"
#include "game/flow/game_manager.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

class StartupSceneTest : public test::FlowTest {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        sk::ContentErrors errors;
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../../../content").string();
        content = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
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

    std::unique_ptr<sk::Content> content;  // outlives the engine's refs to its assets
};

TEST_F(StartupSceneTest, TheStartScreenSurvivesTheFirstLevelLoad) {
    ASSERT_TRUE(UIManager::Instance);
    ASSERT_TRUE(GameManager::Instance);
    const auto& button = At<sk::WidgetRect>("Canvas/StartScreen/StartButton");
    EXPECT_EQ(button.canvasRect().size, sk::Vector2(600, 180));
    EXPECT_EQ(button.canvasRect().center(), sk::Vector2(540, 460));
    EXPECT_EQ(At<sk::Image>("Canvas/StartScreen/StartButton").color,
              sk::Color(0.2f, 0.7f, 0.3f, 1));
    EXPECT_EQ(At<sk::Text>("Canvas/StartScreen/StartButton/Label").text(), "START");
    engine.Frame(0.02f);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_TRUE(At<sk::Button>("Canvas/StartScreen/StartButton").isActiveAndEnabled());
    EXPECT_TRUE(At<sk::Text>("Canvas/RemainingPlayers/Count").isActiveAndEnabled());
    EXPECT_EQ(sk::FindByPath(engine, "Logo"), nullptr);
}

}  // namespace
}  // namespace skirmish
