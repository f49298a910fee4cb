/*
 * Runs a label that carries LookatCamera beside the camera tagged as main, and reads the label's
 * transform back after a frame. The label's forward should end up opposite to the camera's and its
 * up the same, while its position stays put. One test turns the camera, the other destroys it.
 */
#include "game/presentation/lookat_camera.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace skirmish {
namespace {

using sk::Quaternion;
using sk::Vector3;

class LookatCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera->setTag(sk::Camera::kMainCameraTag);
        camera->AddComponent<sk::Camera>();
        // The 10 degrees of roll tilt the camera's up away from the world's, so a label that
        // merely kept itself upright would not match it.
        camera->transform().setRotation(Quaternion::Euler(30, 45, 10));
        label->transform().setPosition({3, 1, 2});
        label->AddComponent<LookatCamera>();
    }

    sk::Engine engine;
    sk::SceneObject* camera = engine.CreateObject("camera");
    sk::SceneObject* label = engine.CreateObject("label");
};

TEST_F(LookatCameraTest, FacesAlongTheCamerasBackwardWithItsUpAndFollowsItsTurns) {
    for (const Vector3 euler : {Vector3{30, 45, 10}, Vector3{-20, 200, 0}}) {
        SCOPED_TRACE(euler.y);
        camera->transform().setRotation(Quaternion::Euler(euler));
        engine.Frame(0.02f);
        const sk::Transform& view = camera->transform();
        const sk::Transform& t = label->transform();
        EXPECT_NEAR(sk::Angle(t.forward(), -view.forward()), 0, 1e-2f);
        EXPECT_NEAR(sk::Angle(t.up(), view.up()), 0, 1e-2f);
        EXPECT_EQ(t.position(), Vector3(3, 1, 2));
    }
}

TEST_F(LookatCameraTest, StandsStillOnceTheCameraIsGone) {
    engine.Frame(0.02f);
    const Quaternion before = label->transform().rotation();
    engine.Destroy(camera);
    engine.Frame(0.02f);
    // A turn made by hand survives the next frame only if nothing writes the rotation any more. It
    // differs from the facing the camera gave, so a label still holding on to the old view would
    // show up here.
    label->transform().setRotation(Quaternion::Euler(0, 10, 0));
    engine.Frame(0.02f);
    EXPECT_NE(label->transform().rotation(), before);
    EXPECT_NEAR(sk::Quaternion::Angle(label->transform().rotation(), Quaternion::Euler(0, 10, 0)),
                0, 1e-3f);
}

}  // namespace
}  // namespace skirmish
