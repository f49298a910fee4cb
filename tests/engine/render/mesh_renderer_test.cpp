/*
 * Checks which renderer in a tree of objects counts as the first, and that setting a material
 * through the root reaches that one alone. The fixture builds enemy with the children rig and
 * ring, and rig with hidden and body; each test adds renderers where it needs them.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class MeshRendererTest : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* enemy = engine.CreateObject("enemy");
    SceneObject* rig = engine.CreateObject("rig", &enemy->transform());
    SceneObject* hidden = engine.CreateObject("hidden", &rig->transform());
    SceneObject* body = engine.CreateObject("body", &rig->transform());
    SceneObject* ring = engine.CreateObject("ring", &enemy->transform());
};

TEST_F(MeshRendererTest, TheFirstRendererIsFoundDepthFirstAmongActiveObjects) {
    // Ring gets its renderer before body does, so the result below depends on the place in the
    // tree and not on the order of adding.
    MeshRenderer* ringRenderer = ring->AddComponent<MeshRenderer>();
    MeshRenderer* bodyRenderer = body->AddComponent<MeshRenderer>();
    hidden->AddComponent<MeshRenderer>();
    // Hidden is rig's first child and would win over body if inactive objects were searched.
    hidden->SetActive(false);
    // body (under rig, the first child) comes before ring, the later child.
    EXPECT_EQ(FirstRenderer(*enemy), bodyRenderer);
    // The search starts at the object itself, so its own renderer beats those of its children.
    MeshRenderer* own = enemy->AddComponent<MeshRenderer>();
    EXPECT_EQ(FirstRenderer(*enemy), own);
    EXPECT_EQ(FirstRenderer(*ring), ringRenderer);
}

TEST_F(MeshRendererTest, SettingTheMaterialRecoloursOnlyTheFirstRenderer) {
    MaterialAsset white, red;
    MeshRenderer* bodyRenderer = body->AddComponent<MeshRenderer>();
    MeshRenderer* ringRenderer = ring->AddComponent<MeshRenderer>();
    ringRenderer->sharedMaterial = &white;
    EXPECT_TRUE(SetFirstRendererMaterial(*enemy, &red));
    EXPECT_EQ(bodyRenderer->sharedMaterial.get(), &red);
    EXPECT_EQ(ringRenderer->sharedMaterial.get(), &white);
}

// An empty search gives null, and the setter reports it by returning false.
TEST_F(MeshRendererTest, NoRendererMeansNoChange) {
    MaterialAsset red;
    EXPECT_EQ(FirstRenderer(*enemy), nullptr);
    EXPECT_FALSE(SetFirstRendererMaterial(*enemy, &red));
}

}  // namespace
}  // namespace sk
