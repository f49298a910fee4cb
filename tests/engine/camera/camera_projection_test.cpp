/*
 * Checks how a camera maps world points to canvas pixels and to the unit viewport, and which
 * camera counts as the main one. The projection tests share one camera with a moved and turned
 * pose and build their world points from its own axes and field of view, so the expected canvas
 * places follow from plain geometry. The main-camera tests create tagged cameras in a known order,
 * then disable, deactivate and destroy them, asking for the main camera in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/camera/camera.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class CameraProjectionTest : public ::testing::Test {
  protected:
    Engine engine;
    Camera* camera = nullptr;
    Transform* t = nullptr;

    void SetUp() override {
        SceneObject* o = engine.CreateObject("camera");
        camera = o->AddComponent<Camera>();
        t = &o->transform();
        // Off the origin and turned, so a projection that ignores the pose fails.
        t->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(20, 35, 10));
    }
    // A point at `depth` along the view axis, `right` and `up` along the camera's own axes.
    Vector3 InView(float depth, float right, float up) const {
        return t->position() + t->forward() * depth + t->right() * right + t->up() * up;
    }
    float HalfHeightAt(float depth) const {
        // The field of view is the full vertical angle in degrees, so half of it in radians is fov
        // * pi / 360. At 60 degrees and depth 2 this gives 2 * tan(30 degrees), about 1.155.
        return depth * std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360);
    }
};

TEST_F(CameraProjectionTest, KnownPointsLandOnTheirCanvasPlaces) {
    const float near = camera->nearClipPlane;
    const float h = HalfHeightAt(near);
    const float w = h * camera->aspect();
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 canvas;
    } cases[] = {
        {"straight ahead", InView(7, 0, 0), {540, 960, 7}},
        {"near plane, right edge", InView(near, w, 0), {1080, 960, near}},
        {"near plane, left edge", InView(near, -w, 0), {0, 960, near}},
        {"near plane, top edge", InView(near, 0, h), {540, 1920, near}},
        {"near plane, bottom-left corner", InView(near, -w, -h), {0, 0, near}},
        {"far away, right half way",
         InView(500, HalfHeightAt(500) * camera->aspect() / 2, 0),
         {810, 960, 500}},
    };
    for (const Case& c : cases) {
        const Vector3 p = camera->WorldToCanvasPoint(c.world);
        EXPECT_NEAR(p.x, c.canvas.x, 0.05f) << c.what;
        EXPECT_NEAR(p.y, c.canvas.y, 0.05f) << c.what;
        // The depth tolerance grows with the depth, as float error does: 0.0007 at depth 7, 0.05
        // at depth 500.
        EXPECT_NEAR(p.z, c.canvas.z, 1e-4f * c.canvas.z) << c.what;
    }
}

TEST_F(CameraProjectionTest, ViewportIsTheCanvasScaledToOne) {
    const Vector3 world = InView(4, 0.7f, -0.3f);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    const Vector3 canvas = camera->WorldToCanvasPoint(world);
    EXPECT_NEAR(viewport.x * 1080, canvas.x, 1e-3);
    EXPECT_NEAR(viewport.y * 1920, canvas.y, 1e-3);
    EXPECT_FLOAT_EQ(viewport.z, canvas.z);
}

TEST_F(CameraProjectionTest, PointsBehindHaveNegativeDepthAndTheCameraPlaneStaysFinite) {
    EXPECT_NEAR(camera->WorldToViewportPoint(InView(-2, 0, 0)).z, -2, 1e-5);
    // At depth 0 a perspective divide would divide by zero. The values of x and y are left open
    // here; they just have to be finite.
    const Vector3 onPlane = camera->WorldToViewportPoint(InView(0, 1, 1));
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(CameraProjectionTest, TheAspectFollowsTheCanvasSize) {
    camera->canvasSize = {1920, 1080};
    const float h = HalfHeightAt(2);
    // This is the top right corner of the wide view, so it lands on (1920, 1080) if the aspect
    // comes from the new canvas size.
    const Vector3 p = camera->WorldToCanvasPoint(InView(2, h * 1920 / 1080, h));
    EXPECT_NEAR(p.x, 1920, 0.05f);
    EXPECT_NEAR(p.y, 1080, 0.05f);
}

class MainCameraTest : public ::testing::Test {
  protected:
    Engine engine;

    Camera* NewCamera(const char* tag) {
        SceneObject* o = engine.CreateObject("camera");
        o->setTag(tag);
        return o->AddComponent<Camera>();
    }
};

TEST_F(MainCameraTest, TheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first and enabled, so it would win if the tag were not looked at.
    NewCamera("Untagged");
    Camera* first = NewCamera("MainCamera");
    Camera* second = NewCamera("MainCamera");
    EXPECT_EQ(Camera::main(), first);

    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);  // back in its creation place, ahead of the second
    EXPECT_EQ(Camera::main(), first);

    first->object().SetActive(false);
    second->object().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // Active again, so the null result below comes from the destruction and not from the inactive
    // object.
    second->object().SetActive(true);
    engine.Destroy(&second->object());
    engine.Frame(0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sk
