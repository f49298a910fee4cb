/*
 * Tests damage popups from creation to disappearance. The fixture loads small templates, gives one
 * to a factory and has the factory's Create place popups in the scene, after which engine frames
 * of a fixed length drive the swelling, drifting and fading. Tests either step the engine
 * themselves or let Run record scale, alpha and survival after each frame. The sorting order is
 * static state shared by all popups, so it is reset before each test body.
 */
#include "game/presentation/damage_pop_up.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "game/presentation/damage_pop_up_static.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

using sk::Color;
using sk::Vector3;

// A sixtieth has no exact float value, so summed frame times can fall just short of or just past a
// round limit such as 0.3 s.
constexpr float kDt = 1.f / 60;
const Color kYellow{1, 235.f / 255, 4.f / 255, 1};
const Color kRed{1, 0, 0, 1};

// The authored rotation shows that a popup always stands upright, whatever its template says.
const char* kPopUp = R"({"name": "PopUp", "transform": {"rotation": [0, 45, 0]},
    "components": [{"type": "Text", "fontSize": 12}, {"type": "DamagePopUp"}]})";
const char* kSlowPopUp = R"({"name": "PopUp",
    "components": [{"type": "Text"}, {"type": "DamagePopUp", "DISAPPEAR_TIMER_MAX": 0.6}]})";
const char* kNestedPopUp = R"({"name": "PopUp",
    "children": [{"name": "Label", "components": [{"type": "Text"}, {"type": "DamagePopUp"}]}]})";
// Has a label but no DamagePopUp, so Create finds nothing to set up and must return null.
const char* kNoPopUp = R"({"name": "Plain", "components": [{"type": "Text"}]})";

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

class DamagePopUpTest : public ::testing::Test {
  protected:
    // The counter is static and would carry over from an earlier test, breaking the exact orders
    // 1, 2, 3 and the 0 expected after failed calls.
    void SetUp() override { DamagePopUp::sortingOrder = 0; }

    DamagePopUpStatic* MakeFactory(const char* templateName) {
        sk::SceneObject* holder = engine.CreateObject("PopUpFactory");
        // Away from the origin, so a popup placed relative to the factory would miss the world
        // position the tests expect.
        holder->transform().setPosition({10, 0, 0});
        auto* factory = holder->AddComponent<DamagePopUpStatic>();
        factory->popUpPrefab = test::FindTemplate(*content, templateName);
        return factory;
    }

    // Runs frames of kDt until the popup is gone or `frames` have run; one entry per frame.
    struct Sample {
        float scale;
        float alpha;
        bool alive;
    };
    std::vector<Sample> Run(DamagePopUp* popUp, int frames) {
        // The Refs turn false once the popup is destroyed, where the raw pointer would dangle. The
        // label is read only in frames that still have the popup.
        sk::Ref<DamagePopUp> ref = popUp;
        sk::Ref<sk::Text> label = popUp->textMesh;
        std::vector<Sample> samples;
        for (int frame = 0; frame < frames; ++frame) {
            engine.Frame(kDt);
            if (!ref) {
                // Entries go on after the popup has gone, so samples[n - 1] stays frame n and
                // tests can index past the end of its life.
                samples.push_back({0, 0, false});
                continue;
            }
            samples.push_back({ref->transform().localScale().x, label->color.a, true});
        }
        return samples;
    }

    // Members are built in this order and destroyed in reverse: the factory's initialiser needs
    // both content and engine, and the templates outlive the scene.
    std::unique_ptr<sk::Content> content = test::TemplateContent(
        {{"popup", kPopUp}, {"slow", kSlowPopUp}, {"nested", kNestedPopUp}, {"plain", kNoPopUp}});
    sk::Engine engine;
    DamagePopUpStatic* factory = MakeFactory("popup");
};

TEST_F(DamagePopUpTest, ShowsTheDamageInColourAndSizeByKindOfHit) {
    struct Case {
        int damage;
        bool critical;
        const char* text;
        Color color;
        float fontSize;
    };
    // Both kinds of hit replace the authored font size of 12. Zero reads "-0", so the minus sign
    // is text put before the number; negating the number would give "0".
    const Case cases[] = {
        {25, false, "-25", kYellow, 20},     {25, true, "-25", kRed, 36},
        {0, false, "-0", kYellow, 20},       {0, true, "-0", kRed, 36},
        {1234, false, "-1234", kYellow, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(c.critical ? " critical" : ""));
        DamagePopUp* popUp = factory->Create({1, 2, 3}, c.damage, c.critical);
        ASSERT_NE(popUp, nullptr);
        ASSERT_TRUE(popUp->textMesh);
        const sk::Text& label = *popUp->textMesh;
        EXPECT_EQ(&label.object(), &popUp->object());
        EXPECT_EQ(label.text(), c.text);
        EXPECT_FLOAT_EQ(label.fontSize, c.fontSize);
        ExpectColor(label.color, c.color);
        ExpectColor(popUp->textColor, c.color);
        const sk::Transform& placed = popUp->transform();
        EXPECT_EQ(placed.parent(), nullptr);
        EXPECT_EQ(placed.position(), Vector3(1, 2, 3));
        EXPECT_EQ(placed.rotation(), sk::Quaternion::identity());
    }
}

// The component sits on the child while the placement belongs to the root: Create returns the
// popup on "Label", and the root of the clone stands at (0, 1, 0).
TEST_F(DamagePopUpTest, APopUpBelowTheTemplateRootIsTheOneSetUp) {
    factory->popUpPrefab = test::FindTemplate(*content, "nested");
    DamagePopUp* popUp = factory->Create({0, 1, 0}, 7, false);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->object().name(), "Label");
    ASSERT_TRUE(popUp->textMesh);
    EXPECT_EQ(popUp->textMesh->text(), "-7");
    EXPECT_EQ(popUp->transform().root()->position(), Vector3(0, 1, 0));
}

TEST_F(DamagePopUpTest, EachNewPopUpIsDrawnOverTheOlderOnes) {
    std::vector<sk::Ref<sk::Text>> labels;
    for (int i = 0; i < 3; ++i) {
        // The middle popup is a critical hit, which shows that both kinds draw from the same
        // counter.
        labels.push_back(factory->Create({0, 0, 0}, 5, i == 1)->textMesh);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(labels[i]);
        EXPECT_EQ(labels[i]->sortingOrder, i + 1);
    }
    EXPECT_EQ(DamagePopUp::sortingOrder, 3);
}

// Frame n of kDt ends at n/60 s; samples[n - 1] is read after it. Where float sums land on a
// boundary (0.1 s, 0.3 s, alpha 0) the expectations leave that one frame open.
TEST_F(DamagePopUpTest, SwellsThenShrinksFadesFromAboutAThirdOfASecondAndGoesAtAbout063) {
    const std::vector<Sample> s = Run(factory->Create({0, 0, 0}, 10, false), 45);
    // s[5] is frame 6, at 0.1 s: the scale grows by the frame time, giving 1 + 6/60 = 1.1. Frame 7
    // is left out of both loops because the turn to shrinking may fall in it.
    EXPECT_NEAR(s[5].scale, 1 + 6 * kDt, 1e-5f);
    for (int frame = 2; frame <= 6; ++frame) {
        EXPECT_GT(s[frame - 1].scale, s[frame - 2].scale) << "frame " << frame;
    }
    for (int frame = 8; frame <= 36; ++frame) {
        EXPECT_LT(s[frame - 1].scale, s[frame - 2].scale) << "frame " << frame;
    }
    for (int frame = 1; frame <= 17; ++frame) {
        EXPECT_EQ(s[frame - 1].alpha, 1.f) << "frame " << frame;
    }
    // Frame 18 ends at 0.3 s, where rounding decides whether the fade has begun, so full alpha is
    // checked up to frame 17 and a loss from frame 19.
    EXPECT_LT(s[18].alpha, 1.f);
    // Fading takes a third of a second at 3 alpha per second: gone in frame 37 or 38.
    EXPECT_TRUE(s[35].alive);
    EXPECT_FALSE(s[37].alive);
}

TEST_F(DamagePopUpTest, TheFadeKeepsTheHitColourAndOnlyLowersAlpha) {
    DamagePopUp* popUp = factory->Create({0, 0, 0}, 10, true);
    const sk::Text& label = *popUp->textMesh;
    for (int frame = 0; frame < 25; ++frame) {
        engine.Frame(kDt);
    }
    // Without this the colour check could pass on a label that never faded. Frame 25 ends at about
    // 0.42 s, well inside the fade and before the popup goes.
    ASSERT_LT(label.color.a, 1.f);
    ExpectColor(label.color, {kRed.r, kRed.g, kRed.b, popUp->textColor.a});
}

TEST_F(DamagePopUpTest, AnAuthoredTimerOfPointSixNeverSwellsAndStillFadesAtAboutPointThree) {
    factory->popUpPrefab = test::FindTemplate(*content, "slow");
    DamagePopUp* popUp = factory->Create({0, 0, 0}, 10, false);
    EXPECT_FLOAT_EQ(popUp->DISAPPEAR_TIMER_MAX, 0.6f);
    const std::vector<Sample> s = Run(popUp, 30);
    // The very first frame already shrinks the popup, to 1 - 1/60, or about 0.983.
    EXPECT_NEAR(s[0].scale, 1 - kDt, 1e-6f);
    for (int frame = 2; frame <= 30; ++frame) {
        EXPECT_LT(s[frame - 1].scale, s[frame - 2].scale) << "frame " << frame;
    }
    EXPECT_EQ(s[16].alpha, 1.f);
    EXPECT_LT(s[18].alpha, 1.f);
}

TEST_F(DamagePopUpTest, DriftsUpAndSidewaysSlowingByEightTimesDtEachFrame) {
    DamagePopUp* popUp = factory->Create({1, 2, 3}, 10, false);
    sk::Ref<DamagePopUp> ref = popUp;
    // Each frame moves by the drift first and slows it afterwards: after n frames the offset
    // is 2·dt·(1 − (1 − 8·dt)^n) / (8·dt) along x and y.
    for (int frame = 1; frame <= 36; ++frame) {
        engine.Frame(kDt);
        ASSERT_TRUE(ref);
        // The factor 0.25 is 2/8, the whole distance the drift can cover. Frame 1 gives 0.25 ·
        // 8/60 = 0.0333, which is 2 · dt, the first step before any slowing.
        const double offset = 0.25 * (1 - std::pow(1 - 8.0 / 60, frame));
        const Vector3 at = ref->transform().position();
        EXPECT_NEAR(at.x, 1 + offset, 1e-5) << "frame " << frame;
        EXPECT_NEAR(at.y, 2 + offset, 1e-5) << "frame " << frame;
        EXPECT_FLOAT_EQ(at.z, 3) << "frame " << frame;
    }
    // After 36 frames (1 - 8/60)^36, about 0.006, of the 0.25 is still to go. That is roughly
    // 0.0014 units, hence the tolerance of 0.002.
    EXPECT_NEAR(ref->transform().position().x, 1.25f, 0.002f);
}

TEST_F(DamagePopUpTest, TheLastFactoryToWakeIsTheInstance) {
    EXPECT_EQ(DamagePopUpStatic::instance.get(), factory);
    DamagePopUpStatic* second = MakeFactory("popup");
    EXPECT_EQ(DamagePopUpStatic::instance.get(), second);
}

TEST_F(DamagePopUpTest, AFactoryWithoutAUsableTemplateMakesNothingAndLeavesNothing) {
    const size_t before = engine.objectCount();
    factory->popUpPrefab = nullptr;
    EXPECT_EQ(factory->Create({0, 0, 0}, 10, false), nullptr);
    EXPECT_EQ(engine.objectCount(), before);

    factory->popUpPrefab = test::FindTemplate(*content, "plain");
    EXPECT_EQ(factory->Create({0, 0, 0}, 10, false), nullptr);
    // A discarded clone leaves the scene only as a frame runs, so the count is compared after one.
    // The null template above is checked at once, since nothing may be cloned there.
    engine.Frame(kDt);
    EXPECT_EQ(engine.objectCount(), before);
    // Failed calls must not use up a sorting order.
    EXPECT_EQ(DamagePopUp::sortingOrder, 0);
}

}  // namespace
}  // namespace skirmish
