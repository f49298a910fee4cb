/*
 * Loads a small build file with a layerCollisions table and checks which layers then meet, or
 * which errors a malformed table gives. Build wraps a test's rules in the build file's text,
 * BuildErrors loads it, and the fixture's Install applies the result to an engine. The rules end
 * up in Layers, which is static and shared by the whole process, so the fixture resets it after
 * each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::IsEmpty;

// These must match the numbers that Build gives the same names.
constexpr int kUi = 5, kPlayer = 8, kEnemy = 9, kBullet = 10;

std::string Build(const std::string& rules) {
    return R"({"scenes": ["scenes/a.json"],
               "layers": {"5": "UI", "8": "Player", "9": "Enemy", "10": "Bullet"},
               "layerCollisions": )" +
           rules + "}";
}

std::vector<std::string> BuildErrors(const std::string& rules,
                                     std::unique_ptr<Content>* content = nullptr) {
    return LoadErrors({{"build.json", Build(rules)}, {"scenes/a.json", R"({"objects": []})"}},
                      content);
}

class LayerCollisionsTest : public ::testing::Test {
  protected:
    void TearDown() override { Layers::Reset(); }

    void Install(const std::string& rules) {
        // The content goes away when Install returns, yet the tests can still ask about the rules
        // because Layers holds them.
        std::unique_ptr<Content> content;
        ASSERT_THAT(BuildErrors(rules, &content), IsEmpty());
        content->Install(engine);
    }

    Engine engine;
};

TEST_F(LayerCollisionsTest, AGivenLayerMeetsOnlyItsListAndBothWays) {
    // A layer with an entry meets just the layers in its list. Player has no entry, so Bullet's
    // list decides for the pair in both directions; UI's empty list keeps it from meeting even
    // itself.
    Install(R"({"UI": [], "Bullet": ["Player", "Enemy"]})");
    struct Pair {
        int a, b;
        bool meet;
    };
    const Pair pairs[] = {
        {kBullet, kPlayer, true},  {kPlayer, kBullet, true}, {kBullet, kEnemy, true},
        {kBullet, kBullet, false},  // its own layer only when listed
        {kBullet, 0, false},       {0, kBullet, false},      {kUi, kUi, false},
        {kUi, kPlayer, false},     {kPlayer, kUi, false},    {kBullet, kUi, false},
        {kPlayer, kEnemy, true},  // neither is given: they meet
        {kPlayer, kPlayer, true},  {0, kEnemy, true},        {kEnemy, 31, true},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(Layers::Meet(p.a, p.b), p.meet) << p.a << " and " << p.b;
    }
}

TEST_F(LayerCollisionsTest, WithoutRulesEveryLayerMeetsEveryOtherAgain) {
    Install(R"({"UI": []})");
    ASSERT_FALSE(Layers::Meet(kUi, kPlayer));
    // A second install replaces the earlier rules instead of adding to them, so UI meets
    // everything again. The loop also covers layers that have no name.
    Install("{}");
    for (int a = 0; a < Layers::kCount; ++a) {
        EXPECT_EQ(Layers::MeetMask(a), LayerMask::All()) << "layer " << a;
    }
}

struct BadRules {
    const char* rules;
    std::vector<std::string> errors;
};

// GoogleTest finds this by its name and argument type, and prints the rules for a failing case
// instead of raw bytes.
void PrintTo(const BadRules& c, std::ostream* os) {
    *os << c.rules;
}

class LayerCollisionsErrorTest : public ::testing::TestWithParam<BadRules> {};

TEST_P(LayerCollisionsErrorTest, NamesTheFileAndPath) {
    // The whole list is compared, so an extra, missing or reordered error fails too.
    EXPECT_EQ(BuildErrors(GetParam().rules), GetParam().errors);
}

const std::string kFile = "content/build.json: /layerCollisions";

// Paths are JSON pointers: list entries count from 0, "/" in a key becomes "~1" and "~" becomes
// "~0", so "a/b~c" shows as "a~1b~0c". The case with "Enemmy" and 8 shows that loading goes on
// after the first error.
INSTANTIATE_TEST_SUITE_P(
    Build, LayerCollisionsErrorTest,
    ::testing::Values(
        BadRules{R"(["UI"])",
                 {kFile + ": expected {\"Bullet\": [\"Player\", ...], ...}, got [\"UI\"]"}},
        BadRules{R"({"Bulet": ["Player"]})", {kFile + "/Bulet: no layer is named \"Bulet\""}},
        BadRules{R"({"Bullet": "Player"})",
                 {kFile + "/Bullet: expected a list of the layers \"Bullet\" meets, got "
                          "\"Player\""}},
        BadRules{R"({"Bullet": ["Player", "Enemmy", 8]})",
                 {kFile + "/Bullet/1: no layer is named \"Enemmy\"",
                  kFile + "/Bullet/2: expected a layer name, got 8"}},
        BadRules{R"({"a/b~c": []})", {kFile + "/a~1b~0c: no layer is named \"a/b~c\""}},
        // A number is a layer's place, not its name.
        BadRules{R"({"8": []})", {kFile + "/8: no layer is named \"8\""}}));

}  // namespace
}  // namespace sk::test
