/*
 * Builds small object trees in an engine created afresh for each test and checks what the tree
 * answers: which component a search meets first, where siblings stand, how poses combine, and what
 * lookups by tag, type and path return. Make puts objects under a parent or at the top level, and
 * the tests then move them or switch them off. One rule runs through the searches: an object that
 * is inactive, itself or through a parent, is skipped unless the caller asks for inactive ones.
 */
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/paths.h"

namespace sk {
namespace {

class Marker : public Component {
  public:
    // The id tells two markers apart, so a test can check which one a search returned and not just
    // that it found one.
    explicit Marker(int id = 0) : id(id) {}
    int id;
};
class Other : public Component {};

class HierarchyTest : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        return engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(HierarchyTest, ComponentLookupsSearchInHierarchyOrder) {
    SceneObject* root = Make("root");
    SceneObject* a = Make("a", root);
    SceneObject* a1 = Make("a1", a);
    SceneObject* b = Make("b", root);
    a1->AddComponent<Marker>(1);
    b->AddComponent<Marker>(2);
    root->AddComponent<Other>();

    // Depth first: a's subtree comes before its later sibling b.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(/*includeInactive=*/true)->id, 1);
    a->SetActive(true);

    EXPECT_EQ(a1->GetComponentInParent<Other>(), root->GetComponent<Other>());
    EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 1);  // itself first
    // The search goes upwards only: neither a nor root has a Marker, and the one on a1, below a,
    // does not count.
    EXPECT_EQ(a->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);

    std::vector<Marker*> all;
    root->GetComponentsInChildren(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, 1);
    EXPECT_EQ(all[1]->id, 2);
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    SceneObject* root = Make("root");
    SceneObject* a = Make("a", root);
    SceneObject* b = Make("b", root);
    SceneObject* c = Make("c", root);
    EXPECT_EQ(root->transform().GetChild(1), &b->transform());
    EXPECT_EQ(root->transform().GetChild(3), nullptr);
    // Moving c to the front shifts the others along: a, b, c becomes c, a, b, so a goes from index
    // 0 to 1.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // A null parent makes a top-level object, which joins the end of the engine's roots.
    a->transform().SetParent(nullptr);
    EXPECT_EQ(root->transform().childCount(), 2);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(engine.roots().back(), &a->transform());
}

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
    SceneObject* parent = Make("p");
    parent->transform().setPosition({1, 0, 0});
    parent->transform().setRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
    parent->transform().setLocalScale({2, 2, 2});
    SceneObject* child = Make("c", parent);
    child->transform().setLocalPosition({0, 0, 1});
    // The local offset is scaled, then rotated, then moved: (0, 0, 1) becomes (0, 0, 2), turns to
    // (2, 0, 0), and adding (1, 0, 0) gives (3, 0, 0).
    EXPECT_EQ(child->transform().position(), Vector3(3, 0, 0));
    child->transform().setPosition({1, 5, 0});
    // The same steps undone: (1, 5, 0) less (1, 0, 0) is (0, 5, 0), which a turn about y leaves
    // alone, and halving gives 2.5.
    EXPECT_EQ(child->transform().localPosition(), Vector3(0, 2.5f, 0));
    EXPECT_EQ(child->transform().worldScale(), Vector3(2, 2, 2));

    // Reparenting keeps the world pose.
    const Vector3 before = child->transform().position();
    child->transform().SetParent(nullptr);
    EXPECT_EQ(child->transform().position(), before);
    // The parent's scale of 2 has to move into the child's own scale, or it would shrink on
    // leaving.
    EXPECT_EQ(child->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(HierarchyTest, MovingUnderAnInactiveParentDeactivates) {
    SceneObject* off = Make("off");
    off->SetActive(false);
    SceneObject* o = Make("o");
    o->transform().SetParent(&off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    o->transform().SetParent(nullptr);
    // Only the inherited state changed under the parent, so o is active again without a SetActive
    // call.
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(HierarchyTest, FindsByTagAndTypeAmongActiveObjects) {
    SceneObject* a = Make("a");
    SceneObject* b = Make("b");
    a->setTag("enemy");
    b->setTag("enemy");
    b->AddComponent<Marker>(7);
    EXPECT_EQ(engine.FindWithTag("enemy"), a);
    a->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("enemy"), b);
    EXPECT_EQ(engine.FindWithTag("never-used"), nullptr);
    std::vector<SceneObject*> all;
    engine.FindAllWithTag(Tags::Id("enemy"), all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(b->CompareTag("enemy"));
    EXPECT_EQ(engine.FindOne<Marker>()->id, 7);
    b->SetActive(false);
    EXPECT_EQ(engine.FindOne<Marker>(), nullptr);
    EXPECT_EQ(engine.FindOne<Marker>(true)->id, 7);
}

TEST_F(HierarchyTest, PathsNameObjectsAndFindThemBack) {
    SceneObject* canvas = Make("Canvas");
    SceneObject* hud = Make("HUD", canvas);
    SceneObject* first = Make("Score", hud);
    SceneObject* second = Make("Score", hud);
    // The path carries no index, so both Score objects share it, and looking it up leads back to
    // the first.
    EXPECT_EQ(PathOf(*second), "Canvas/HUD/Score");
    EXPECT_EQ(FindByPath(engine, "Canvas/HUD"), hud);
    EXPECT_EQ(FindByPath(engine, "Canvas/HUD/Score"), first);  // the first of a name
    EXPECT_EQ(FindByPath(engine, "Canvas/Nope"), nullptr);
    EXPECT_EQ(FindByPath(engine, ""), nullptr);
}

}  // namespace
}  // namespace sk
