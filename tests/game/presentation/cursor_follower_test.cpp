#include "game/presentation/cursor_follower.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace skirmish {
namespace {

using sk::Vector2;
using sk::Vector3;

class CursorFollowerTest : public ::testing::Test {
  protected:
    void TearDown() override { sk::Pointer::SetCanvasPosition(sk::Canvas::kReferenceSize * 0.5f); }

    // A canvas of the given kind with the follower on an element under it.
    CursorFollower* Follower(sk::RenderMode mode) {
        canvas = engine.CreateObject("canvas")->AddComponent<sk::Canvas>();
        canvas->renderMode = mode;
        canvas->StandOnScreen();
        sk::SceneObject* element = engine.CreateObject("element", &canvas->transform());
        auto* follower = element->AddComponent<CursorFollower>();
        follower->parentCanvas = canvas;
        return follower;
    }
    Vector2 Where(const CursorFollower& follower) const {
        return canvas->CanvasPointOf(follower.transform().position());
    }

    sk::Engine engine;
    sk::Canvas* canvas = nullptr;
};

TEST_F(CursorFollowerTest, OnAScreenCanvasItSits60RightOf80BelowThePointer) {
    const CursorFollower* follower = Follower(sk::RenderMode::ScreenSpace);
    for (const Vector2 at : {Vector2{540, 960}, Vector2{100, 1800}}) {
        sk::Pointer::SetCanvasPosition(at);
        engine.Frame(0.02f);
        EXPECT_EQ(Where(*follower), at + Vector2(60, -80));
        EXPECT_EQ(follower->transform().position().z, 0);
    }
}

// A world canvas facing the main camera 10 units ahead: the pointer at the screen's centre
// meets it at its origin; the element stands 60 right of and 80 below that, in canvas units.
TEST_F(CursorFollowerTest, OnAWorldCanvasThePointerIsMetThroughTheMainCamera) {
    sk::SceneObject* eye = engine.CreateObject("camera");
    eye->setTag(sk::Camera::kMainCameraTag);
    eye->AddComponent<sk::Camera>();
    const CursorFollower* follower = Follower(sk::RenderMode::WorldSpace);
    canvas->transform().setPosition({0, 0, 10});
    canvas->transform().setLocalScale({0.01f, 0.01f, 0.01f});

    sk::Pointer::SetCanvasPosition(sk::Canvas::kReferenceSize * 0.5f);
    engine.Frame(0.02f);
    EXPECT_EQ(Where(*follower), Vector2(60, -80));
    EXPECT_EQ(follower->transform().position(), Vector3(0.6f, -0.8f, 10));

    // A pointer above the centre meets the plane higher up.
    sk::Pointer::SetCanvasPosition({540, 1400});
    engine.Frame(0.02f);
    EXPECT_GT(Where(*follower).y, -80);
}

}  // namespace
}  // namespace skirmish
