#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace sk {
namespace {

using physics_test::AddBox;
using physics_test::AddMover;
using physics_test::BoxSetup;
using physics_test::Names;
using Strings = std::vector<std::string>;

constexpr float kRadius = 2.5f;
constexpr float kOut = 1e-3f;  // "just outside": 1 mm

struct TouchCase {
    const char* name;
    BoxSetup box;
    Vector3 center;       // the box's local center field
    Vector3 parentScale;  // the box's object sits under a parent with this scale
    bool found;
};

// A sphere of radius 2.5 at the origin against one box each: faces, edges and corners at
// exactly 2.5 are found, the same boxes 1 mm further out are not.
TEST(PhysicsOverlapSphere, FindsTouchingBoxesAndNotOnesJustOutside) {
    const float halfDiagonal = std::sqrt(0.5f);            // unit box turned 45 degrees
    const float corner = 0.5f + kRadius / std::sqrt(3.f);  // unit box on the diagonal
    const Vector3 one = Vector3::one();
    const TouchCase cases[] = {
        {"face", {.position = {3, 0, 0}}, {}, one, true},
        {"face out", {.position = {3 + kOut, 0, 0}}, {}, one, false},
        {"face below", {.position = {0, -3, 0}}, {}, one, true},
        {"edge of a turned box",
         {.position = {kRadius + halfDiagonal, 0, 0}, .euler = {0, 45, 0}},
         {},
         one,
         true},
        {"edge out",
         {.position = {kRadius + halfDiagonal + kOut, 0, 0}, .euler = {0, 45, 0}},
         {},
         one,
         false},
        {"corner", {.position = {corner, corner, corner}}, {}, one, true},
        {"corner out", {.position = {corner + kOut, corner + kOut, corner + kOut}}, {}, one, false},
        {"scaled long", {.position = {4.5f, 0, 0}, .scale = {4, 1, 1}}, {}, one, true},
        {"scaled long out", {.position = {4.5f + kOut, 0, 0}, .scale = {4, 1, 1}}, {}, one, false},
        {"scaled and turned",
         {.position = {4.5f, 0, 0}, .euler = {0, 90, 0}, .scale = {1, 1, 4}},
         {},
         one,
         true},
        {"scaled and turned out",
         {.position = {4.5f + kOut, 0, 0}, .euler = {0, 90, 0}, .scale = {1, 1, 4}},
         {},
         one,
         false},
        {"turned, its short side out",
         {.position = {3 + kOut, 0, 0}, .euler = {0, 90, 0}, .scale = {4, 1, 1}},
         {},
         one,
         false},
        {"negative scale", {.position = {3, 0, 0}, .scale = {-1, 1, 1}}, {}, one, true},
        {"size field", {.position = {3.5f, 0, 0}, .size = {3, 1, 1}}, {}, one, true},
        {"size field out", {.position = {4 + kOut, 0, 0}, .size = {3, 1, 1}}, {}, one, false},
        {"center field", {.position = {2, 0, 0}}, {1, 0, 0}, one, true},
        {"center field out", {.position = {2 + kOut, 0, 0}}, {1, 0, 0}, one, false},
        {"parent scale", {.position = {1.75f, 0, 0}}, {}, {2, 2, 2}, true},
        {"parent scale out", {.position = {1.75f + kOut, 0, 0}}, {}, {2, 2, 2}, false},
        {"inside", {.position = {0.5f, 0, 0}, .size = {10, 10, 10}}, {}, one, true},
        {"flat floor below", {.position = {0, -kRadius, 0}, .size = {10, 0, 10}}, {}, one, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SceneObject* parent = engine.CreateObject("parent");
        parent->transform().setLocalScale(c.parentScale);
        BoxCollider* box = AddBox(engine, "box", c.box, &parent->transform());
        box->center = c.center;
        const std::vector<Collider*> found = Physics::OverlapSphere({}, kRadius);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u);
    }
}

TEST(PhysicsOverlapSphere, FindsCapsulesTouchingAndNotJustOutside) {
    struct Case {
        const char* name;
        Vector3 position;
        bool found;
    };
    // Mover radius 0.5, height 2: its segment runs from y - 0.5 to y + 0.5.
    const Case cases[] = {
        {"side", {3, 0, 0}, true},
        {"side out", {3 + kOut, 0, 0}, false},
        {"cap above", {0, 3.5f, 0}, true},
        {"cap above out", {0, 3.5f + kOut, 0}, false},
        // Its bounding box would touch; the rounded cap's shoulder does not.
        {"cap shoulder out", {3, 1.2f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        AddMover(engine, "mover", c.position);
        EXPECT_EQ(Physics::OverlapSphere({}, kRadius).size(), c.found ? 1u : 0u);
    }
}

TEST(PhysicsOverlapSphere, KeepsToTheMaskAndIncludesTriggers) {
    Engine engine;
    AddBox(engine, "wall", {.position = {1, 0, 0}, .layer = 3});
    AddBox(engine, "pickup", {.position = {-1, 0, 0}, .trigger = true, .layer = 5});
    AddBox(engine, "other", {.position = {0, 1, 0}, .layer = 6});
    AddMover(engine, "player", {0, 0, 1}, 0.5f, 2, 5);
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 1, LayerMask::Of(5))),
              (Strings{"pickup", "player"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 1, LayerMask::Of(3) | LayerMask::Of(6))),
              (Strings{"wall", "other"}));
    EXPECT_TRUE(Physics::OverlapSphere({}, 1, LayerMask{}).empty());
    // The layer is read at the query, not when the collider joined.
    Physics::OverlapSphere({}, 1, LayerMask::Of(3))[0]->object().setLayer(5);
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 1, LayerMask::Of(5))),
              (Strings{"wall", "pickup", "player"}));
}

std::string Numbered(int i) {
    std::string name = "b";
    name += std::to_string(i);  // not "b" + ...: g++ 12 warns falsely about that
    return name;
}

// Boxes scattered so that the broadphase tree visits them in an order of its own.
void Scatter(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: no pattern
        const float distance = 0.2f + 0.15f * static_cast<float>((i * 7) % count);
        AddBox(engine, Numbered(i),
               {.position = {distance * std::cos(angle), 0, distance * std::sin(angle)},
                .size = {0.3f, 0.3f, 0.3f}});
    }
}

TEST(PhysicsOverlapSphere, ListsCollidersInTheOrderTheyEnteredTheWorld) {
    Strings firstRun;
    {
        Engine engine;
        Scatter(engine, 24);
        firstRun = Names(Physics::OverlapSphere({}, 10));
        engine.Frame(0.02f);
        EXPECT_EQ(Names(Physics::OverlapSphere({}, 10)), firstRun);
    }
    Strings expected;
    for (int i = 0; i < 24; ++i) {
        expected.push_back(Numbered(i));
    }
    EXPECT_EQ(firstRun, expected);

    Engine engine;
    Scatter(engine, 24);
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 10)), firstRun);  // run after run
    // Switched off and on again, a collider enters anew: it comes last.
    auto* b3 = engine.roots()[3]->object().GetComponent<BoxCollider>();
    b3->setEnabled(false);
    engine.Frame(0.02f);
    b3->setEnabled(true);
    expected.erase(expected.begin() + 3);
    expected.push_back("b3");
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 10)), expected);
}

TEST(PhysicsOverlapSphere, SeesMovesAtOnceAndFieldEditsAtTheNextStep) {
    Engine engine;
    BoxCollider* box = AddBox(engine, "box", {.position = {10, 0, 0}});
    EXPECT_TRUE(Physics::OverlapSphere({}, 1).empty());

    box->transform().setPosition({1.4f, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({}, 1).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 1).empty());  // not where it was

    box->size = {0.5f, 0.5f, 0.5f};                       // near face now at 1.15
    EXPECT_EQ(Physics::OverlapSphere({}, 1).size(), 1u);  // nothing moved: the old shape
    engine.Frame(0.02f);
    EXPECT_TRUE(Physics::OverlapSphere({}, 1).empty());

    // Turning and shrinking a parent carries the box along.
    SceneObject* parent = engine.CreateObject("parent");
    box->transform().SetParent(&parent->transform());
    parent->transform().setEulerAngles({0, 90, 0});
    const Vector3 turned = box->transform().position();
    ASSERT_GT(Distance(turned, {1.4f, 0, 0}), 1.f);
    EXPECT_EQ(Physics::OverlapSphere(turned, 0.1f).size(), 1u);
    parent->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(Physics::OverlapSphere(turned * 0.5f, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(turned, 0.1f).empty());
}

// A long box that moves, turns and moves again is found along the length it has each time:
// moving alone must not leave it with the axes of an earlier turn.
TEST(PhysicsOverlapSphere, AMovedBoxKeepsTheAxesOfItsLatestTurn) {
    Engine engine;
    BoxCollider* bar = AddBox(engine, "bar", {.position = {0, 0, 0}, .size = {6, 0.2f, 0.2f}});
    Transform& t = bar->transform();
    struct Step {
        Vector3 position;
        float yaw;
        Vector3 alongLength, offLength;  // 2.5 from the centre along x, then along z
    };
    for (const Step& step : {Step{{1, 0, 0}, 0, {3.5f, 0, 0}, {1, 0, 2.5f}},
                             Step{{1, 0, 0}, 90, {1, 0, 2.5f}, {3.5f, 0, 0}},
                             Step{{-2, 0, 4}, 90, {-2, 0, 6.5f}, {0.5f, 0, 4}},
                             Step{{-2, 0, 4}, 0, {0.5f, 0, 4}, {-2, 0, 6.5f}},
                             Step{{5, 0, 5}, 0, {7.5f, 0, 5}, {5, 0, 7.5f}}}) {
        t.setPosition(step.position);
        t.setEulerAngles({0, step.yaw, 0});
        engine.Frame(0.02f);
        EXPECT_EQ(Physics::OverlapSphere(step.alongLength, 0.05f).size(), 1u)
            << step.position.x << ", " << step.position.z << " turned " << step.yaw;
        EXPECT_TRUE(Physics::OverlapSphere(step.offLength, 0.05f).empty())
            << step.position.x << ", " << step.position.z << " turned " << step.yaw;
    }
}

TEST(PhysicsOverlapSphere, SkipsCollidersThatAreSwitchedOff) {
    Engine engine;
    BoxCollider* box = AddBox(engine, "box", {});
    CharacterMover* mover = AddMover(engine, "mover", {1, 0, 0});
    box->setEnabled(false);
    mover->object().SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({}, 2).empty());
    mover->object().SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 2)), (Strings{"mover"}));
    engine.Destroy(&mover->object());
    engine.Frame(0.02f);
    EXPECT_TRUE(Physics::OverlapSphere({}, 2).empty());
}

TEST(PhysicsOverlapSphere, RefusesABadRadius) {
    Engine engine;
    AddBox(engine, "box", {});
    std::vector<Collider*> out{nullptr};
    Physics::OverlapSphere({}, -1, LayerMask::All(), out);
    EXPECT_TRUE(out.empty());
    Physics::OverlapSphere({}, NAN, LayerMask::All(), out);
    EXPECT_TRUE(out.empty());
    Physics::OverlapSphere({}, 0, LayerMask::All(), out);  // a point query is fine
    EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace sk
