/*
 * Compares the matrices used for drawing with the engine's own maths: projected points with the
 * camera's viewport projection, the clip planes with a depth range of -1 to 1, and a model matrix
 * with its transform's point mapping. Each test builds its own engine and allows a small
 * tolerance, since the two sides round differently.
 */
#include "app/render/camera_matrices.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace sk {
namespace {

// The 3D pass and the labels over it project through different code: they must agree.
TEST(CameraMatricesTest, ClipSpaceAgreesWithTheCamerasViewportProjection) {
    Engine engine;
    SceneObject* eye = engine.CreateObject("eye");
    Camera* camera = eye->AddComponent<Camera>();
    const struct {
        Vector3 position, euler;
        float fov;
    } poses[] = {
        {{0, 3, -8}, {10, 0, 0}, 60},
        {{5, 12, 2}, {70, 200, 0}, 40},
        {{-3, 1, 4}, {-5, 95, 15}, 90},
    };
    const Vector3 points[] = {{0, 2, 0}, {1, 0, 3}, {-4, 2, 10}, {0.5f, -1, -2}};
    for (const auto& pose : poses) {
        eye->transform().setPosition(pose.position);
        eye->transform().setEulerAngles(pose.euler);
        camera->fieldOfView = pose.fov;
        const glm::mat4 vp = ViewProjection(*camera);
        for (Vector3 p : points) {
            const Vector3 expected = camera->WorldToViewportPoint(p);
            // Points on or behind the near plane are left out: dividing by a w near zero or below
            // it gives huge or mirrored values that can't be compared.
            if (expected.z <= camera->nearClipPlane) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "point " << p.x << "," << p.y << "," << p.z);
            const glm::vec4 clip = vp * glm::vec4(ToGlm(p), 1);
            EXPECT_NEAR(clip.w, expected.z, 1e-3);  // w carries the depth along forward
            // Clip space runs from -1 to 1 and the viewport from 0 to 1, so -1 becomes 0, 0
            // becomes 0.5 and 1 becomes 1. Neither side flips y.
            EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, expected.x, 1e-4);
            EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, expected.y, 1e-4);
            EXPECT_GT(clip.z / clip.w, -1);
            EXPECT_LT(clip.z / clip.w, 1);
        }
    }
}

TEST(CameraMatricesTest, NearAndFarPlanesBoundTheDepthRange) {
    Engine engine;
    Camera* camera = engine.CreateObject("eye")->AddComponent<Camera>();
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50;
    const glm::mat4 vp = ViewProjection(*camera);
    // The camera is unmoved and unturned and looks along +z, so these points lie exactly on the
    // two planes.
    const glm::vec4 nearPoint = vp * glm::vec4(0, 0, 0.5f, 1);
    const glm::vec4 farPoint = vp * glm::vec4(0, 0, 50, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-5);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-5);
}

TEST(CameraMatricesTest, ModelMatrixPlacesPointsAsTheTransformDoes) {
    Engine engine;
    // Both levels move, turn and scale, so multiplying the matrices in the wrong order gives
    // different points and fails.
    SceneObject* parent = engine.CreateObject("parent");
    parent->transform().setLocalPosition({1, 2, 3});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    SceneObject* child = engine.CreateObject("child", &parent->transform());
    child->transform().setLocalPosition({0, 1, 1});
    child->transform().setLocalEulerAngles({30, 0, 10});
    child->transform().setLocalScale({1, 0.5f, 3});
    const glm::mat4 model = ModelMatrix(child->transform());
    for (Vector3 local : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.5f, -0.5f, 0.5f}}) {
        const Vector3 expected = child->transform().TransformPoint(local);
        const glm::vec4 got = model * glm::vec4(ToGlm(local), 1);
        EXPECT_NEAR(got.x, expected.x, 1e-4);
        EXPECT_NEAR(got.y, expected.y, 1e-4);
        EXPECT_NEAR(got.z, expected.z, 1e-4);
    }
}

}  // namespace
}  // namespace sk
