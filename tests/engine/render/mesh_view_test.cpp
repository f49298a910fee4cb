/*
 * Runs the first-renderer search and the material setter on MeshView components. The tree is enemy
 * over rig and ring, with hidden and body under rig, so a depth-first walk visits enemy, rig,
 * hidden, body, ring.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_view.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class MeshViewTest : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* enemy = engine.CreateObject("enemy");
    SceneObject* rig = engine.CreateObject("rig", &enemy->transform());
    SceneObject* hidden = engine.CreateObject("hidden", &rig->transform());
    SceneObject* body = engine.CreateObject("body", &rig->transform());
    SceneObject* ring = engine.CreateObject("ring", &enemy->transform());
};

TEST_F(MeshViewTest, TheFirstRendererIsFoundDepthFirstAmongActiveObjects) {
    // Added in the reverse of tree order, so a search by age of component would wrongly give ring.
    MeshView* ringRenderer = ring->AddComponent<MeshView>();
    MeshView* bodyRenderer = body->AddComponent<MeshView>();
    hidden->AddComponent<MeshView>();
    hidden->SetActive(false);
    // body (under rig, the first child) comes before ring, the later child.
    EXPECT_EQ(FirstRenderer(*enemy), bodyRenderer);
    // Added last of all, yet found first, since the root is looked at before its children.
    MeshView* own = enemy->AddComponent<MeshView>();
    EXPECT_EQ(FirstRenderer(*enemy), own);
    EXPECT_EQ(FirstRenderer(*ring), ringRenderer);
}

TEST_F(MeshViewTest, SettingTheMaterialRecoloursOnlyTheFirstRenderer) {
    MaterialAsset white, red;
    MeshView* bodyRenderer = body->AddComponent<MeshView>();
    MeshView* ringRenderer = ring->AddComponent<MeshView>();
    // Ring starts with a material of its own, so a setter that went on past body would show.
    ringRenderer->material = &white;
    EXPECT_TRUE(SetFirstRendererMaterial(*enemy, &red));
    EXPECT_EQ(bodyRenderer->material.get(), &red);
    EXPECT_EQ(ringRenderer->material.get(), &white);
}

// With no view in the tree there is nothing to recolour, and the caller learns it from the false
// result.
TEST_F(MeshViewTest, NoRendererMeansNoChange) {
    MaterialAsset red;
    EXPECT_EQ(FirstRenderer(*enemy), nullptr);
    EXPECT_FALSE(SetFirstRendererMaterial(*enemy, &red));
}

}  // namespace
}  // namespace sk
