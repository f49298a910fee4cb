/*
 * Applies TransformExtension helpers to a child transform and compares the complete vector
 * afterwards, so a helper that writes the wrong component or disturbs another is caught. Two
 * tables drive this, one for positions and scales and one for Euler angles. A row holds the call,
 * the way to read the result and the expected values. The child sits under a moved, turned and
 * scaled parent and starts from the same values in each case. A separate test covers the active
 * flag.
 */
#include "game/presentation/transform_extension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace skirmish {
namespace {

using sk::Transform;
using sk::Vector3;
using TE = TransformExtension;

// Positions and scales under a moved, turned and scaled parent, so that world and local setters
// read differently.
class TransformExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent->transform().setPosition({10, 20, 30});
        // The parent turns about y alone, so the child's world angles differ from its local ones
        // in y only: 20 + 90 = 110.
        parent->transform().setLocalEulerAngles({0, 90, 0});
        parent->transform().setLocalScale({2, 2, 2});
        // The three components differ within each vector, so swapped axes cannot go unnoticed.
        t.setLocalPosition({1, 2, 3});
        t.setLocalScale({4, 5, 6});
        t.setLocalEulerAngles({10, 20, 30});
    }

    sk::Engine engine;
    sk::SceneObject* parent = engine.CreateObject("parent");
    // Members are initialised in the order they are declared, so the engine and the parent must
    // stay above this reference, which is bound to a child created from both.
    Transform& t = engine.CreateObject("child", &parent->transform())->transform();
};

// One row of the table: set makes the call, read picks the value to look at, and expected lists
// all three components, including those that should stay as they were.
struct VectorCase {
    const char* name;
    std::function<void(Transform&)> set;
    std::function<Vector3(const Transform&)> read;
    Vector3 expected;
};

// WithParamInterface is used because the fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class VectorSetterTest : public TransformExtensionTest,
                         public ::testing::WithParamInterface<VectorCase> {};

TEST_P(VectorSetterTest, ReplacesOneComponentOrAll) {
    const VectorCase& c = GetParam();
    // The fixture is built anew for each row, so no row sees what an earlier one wrote.
    c.set(t);
    EXPECT_EQ(c.read(t), c.expected);
}

Vector3 Local(const Transform& t) {
    return t.localPosition();
}
// Takes in the parent's move, turn and scale. A global setter that wrote 7 to the local x by
// mistake would leave world x at 16 and put world z at 30 − 2·7 = 16.
Vector3 World(const Transform& t) {
    return t.position();
}
// Reads the child's own scale, without the parent's factor of 2.
Vector3 Scale(const Transform& t) {
    return t.localScale();
}

// The child's world position under the parent is (10 + 2·3, 20 + 2·2, 30 − 2·1) = (16, 24, 28).
INSTANTIATE_TEST_SUITE_P(
    Setters, VectorSetterTest,
    ::testing::Values(
        VectorCase{"SetLocalPosY", [](Transform& t) { TE::SetLocalPosY(t, 5); }, Local, {1, 5, 3}},
        VectorCase{"SetLocalPosX", [](Transform& t) { TE::SetLocalPosX(t, 5); }, Local, {5, 2, 3}},
        VectorCase{"SetLocalPosZ", [](Transform& t) { TE::SetLocalPosZ(t, 5); }, Local, {1, 2, 5}},
        VectorCase{
            "SetOnlyLocalPosX", [](Transform& t) { TE::SetOnlyLocalPosX(t, 5); }, Local, {5, 0, 0}},
        VectorCase{
            "SetOnlyLocalPosY", [](Transform& t) { TE::SetOnlyLocalPosY(t, 5); }, Local, {0, 5, 0}},
        VectorCase{
            "SetOnlyLocalPosZ", [](Transform& t) { TE::SetOnlyLocalPosZ(t, 5); }, Local, {0, 0, 5}},
        VectorCase{"ResetLocalPos", [](Transform& t) { TE::ResetLocalPos(t); }, Local, {0, 0, 0}},
        VectorCase{
            "SetGlobalPosX", [](Transform& t) { TE::SetGlobalPosX(t, 7); }, World, {7, 24, 28}},
        VectorCase{
            "SetGlobalPosY", [](Transform& t) { TE::SetGlobalPosY(t, 7); }, World, {16, 7, 28}},
        VectorCase{
            "SetGlobalPosZ", [](Transform& t) { TE::SetGlobalPosZ(t, 7); }, World, {16, 24, 7}},
        VectorCase{"ResetGlobalPos", [](Transform& t) { TE::ResetGlobalPos(t); }, World, {0, 0, 0}},
        VectorCase{"SetScale", [](Transform& t) { TE::SetScale(t, 2, 3, 4); }, Scale, {2, 3, 4}},
        VectorCase{"ResetScale", [](Transform& t) { TE::ResetScale(t); }, Scale, {1, 1, 1}},
        VectorCase{
            "SetLocalScaleX", [](Transform& t) { TE::SetLocalScaleX(t, 9); }, Scale, {9, 5, 6}},
        VectorCase{
            "SetLocalScaleY", [](Transform& t) { TE::SetLocalScaleY(t, 9); }, Scale, {4, 9, 6}},
        VectorCase{
            "SetLocalScaleZ", [](Transform& t) { TE::SetLocalScaleZ(t, 9); }, Scale, {4, 5, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the angle table, with the same parts as VectorCase except that a flag takes the place
// of the reading function.
struct EulerCase {
    const char* name;
    std::function<void(Transform&)> set;
    // True compares eulerAngles(), false localEulerAngles().
    bool world;
    Vector3 expected;  // degrees, each in [0, 360)
};

class EulerSetterTest : public TransformExtensionTest,
                        public ::testing::WithParamInterface<EulerCase> {};

// The child reads (10, 20, 30) locally and (10, 110, 30) in the world.
TEST_P(EulerSetterTest, KeepsTheOtherTwoAnglesAsTheEngineReportsThem) {
    const EulerCase& c = GetParam();
    c.set(t);
    // The space matters even for a reset. With world angles of zero, the child is turned −90 about
    // y locally to cancel the parent's 90, so a world row checked through local angles would fail.
    const Vector3 angles = c.world ? t.eulerAngles() : t.localEulerAngles();
    // The angles are worked out from a rotation, so they come back with small rounding errors and
    // need a tolerance.
    EXPECT_NEAR(angles.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(angles.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(angles.z, c.expected.z, 1e-3f);
}

// The plain setters keep the other two angles, while the Only variants set them to zero: 40 about
// local x gives (40, 20, 30) with the first and (40, 0, 0) with the second. A negative angle is
// expected in the reported range, so −40 is listed as 320. The rows keep x at 40 or less, well
// away from 90, where y and z can no longer be told apart.
INSTANTIATE_TEST_SUITE_P(
    Setters, EulerSetterTest,
    ::testing::Values(
        EulerCase{
            "SetLocalEulerX", [](Transform& t) { TE::SetLocalEulerX(t, 40); }, false, {40, 20, 30}},
        EulerCase{"SetLocalEulerY",
                  [](Transform& t) { TE::SetLocalEulerY(t, -40); },
                  false,
                  {10, 320, 30}},
        EulerCase{
            "SetLocalEulerZ", [](Transform& t) { TE::SetLocalEulerZ(t, 40); }, false, {10, 20, 40}},
        EulerCase{"SetOnlyLocalEulerX",
                  [](Transform& t) { TE::SetOnlyLocalEulerX(t, 40); },
                  false,
                  {40, 0, 0}},
        EulerCase{"SetOnlyLocalEulerY",
                  [](Transform& t) { TE::SetOnlyLocalEulerY(t, 40); },
                  false,
                  {0, 40, 0}},
        EulerCase{"SetOnlyLocalEulerZ",
                  [](Transform& t) { TE::SetOnlyLocalEulerZ(t, 40); },
                  false,
                  {0, 0, 40}},
        EulerCase{"ResetLocalRot", [](Transform& t) { TE::ResetLocalRot(t); }, false, {0, 0, 0}},
        EulerCase{"SetGlobalEulerX",
                  [](Transform& t) { TE::SetGlobalEulerX(t, 40); },
                  true,
                  {40, 110, 30}},
        EulerCase{"SetGlobalEulerY",
                  [](Transform& t) { TE::SetGlobalEulerY(t, 200); },
                  true,
                  {10, 200, 30}},
        EulerCase{"SetGlobalEulerZ",
                  [](Transform& t) { TE::SetGlobalEulerZ(t, 40); },
                  true,
                  {10, 110, 40}},
        EulerCase{"SetOnlyGlobalEulerX",
                  [](Transform& t) { TE::SetOnlyGlobalEulerX(t, 40); },
                  true,
                  {40, 0, 0}},
        EulerCase{"SetOnlyGlobalEulerY",
                  [](Transform& t) { TE::SetOnlyGlobalEulerY(t, 40); },
                  true,
                  {0, 40, 0}},
        EulerCase{"SetOnlyGlobalEulerZ",
                  [](Transform& t) { TE::SetOnlyGlobalEulerZ(t, 40); },
                  true,
                  {0, 0, 40}},
        EulerCase{"ResetGlobalRot", [](Transform& t) { TE::ResetGlobalRot(t); }, true, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformExtensionTest, SetActiveSwitchesTheObjectsOwnFlag) {
    TE::SetActive(t, false);
    EXPECT_FALSE(t.object().activeSelf());
    TE::SetActive(t, true);
    // activeInHierarchy also needs active parents. The parent here is never switched off, so
    // turning on the child's own flag is enough.
    EXPECT_TRUE(t.object().activeInHierarchy());
}

}  // namespace
}  // namespace skirmish
