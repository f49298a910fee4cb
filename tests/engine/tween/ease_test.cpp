#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/tween/ease.h"

namespace sk {
namespace {

std::vector<Ease> NamedEases() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        all.push_back(static_cast<Ease>(e));
    }
    return all;
}

TEST(EaseTest, EveryNamedEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : NamedEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
        // Outside 0..1 the progress is held at the ends.
        EXPECT_FLOAT_EQ(Evaluate(e, -3), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 7), 1);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease e : NamedEases()) {
        EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
    }
    EXPECT_EQ(ParseEase("inoutcirc"), std::nullopt);
    EXPECT_EQ(ParseEase("Unset"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
    const float sine = (1 - std::cos(std::numbers::pi_v<float> / 4)) / 2;
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},   {Ease::InOutSine, 0.25f, sine},
        {Ease::InOutCirc, 0.5f, 0.5f}, {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
        {Ease::Unset, 0.5f, 0.75f},  // a tween that names no ease gets OutQuad
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, ExponentialCurvesAreStretchedOntoTheEnds) {
    // Near the ends they still move (no jump at 0 or 1).
    EXPECT_GT(Evaluate(Ease::InExpo, 0.05f), 0);
    EXPECT_LT(Evaluate(Ease::InExpo, 0.05f), 0.01f);
    EXPECT_GT(Evaluate(Ease::OutExpo, 0.95f), 0.99f);
    EXPECT_LT(Evaluate(Ease::OutExpo, 0.95f), 1);
}

// Local minima of the curve sampled on 0..1: one per blink.
int Blinks(Ease e, EaseShape shape) {
    constexpr int kSamples = 2000;
    int minima = 0;
    float before = Evaluate(e, 0, shape), now = Evaluate(e, 1.f / kSamples, shape);
    for (int i = 2; i <= kSamples; ++i) {
        const float next = Evaluate(e, static_cast<float>(i) / kSamples, shape);
        minima += now < before && now <= next ? 1 : 0;
        before = now;
        now = next;
    }
    return minima;
}

TEST(EaseTest, FlashBlinksOvershootTimesBackTowardTheStart) {
    EXPECT_EQ(Blinks(Ease::InOutFlash, {.overshoot = 3, .period = 0}), 3);
    EXPECT_EQ(Blinks(Ease::Flash, {.overshoot = 1.6f, .period = 0}), 2);  // rounded
    // At full depth a blink reaches the start itself; halfway it is between blinks.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.25f, {.overshoot = 2, .period = 0}), 0, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.5f, {.overshoot = 2, .period = 0}), 0.5f, 1e-6);
}

TEST(EaseTest, FlashPeriodFadesOrGrowsTheBlinks) {
    // Two blinks at t = 0.25 and 0.75 on the linear base: dips of depth(t) * t.
    auto dip = [](float period, float t) {
        return t - Evaluate(Ease::Flash, t, {.overshoot = 2, .period = period});
    };
    EXPECT_NEAR(dip(1, 0.75f), 0.75f * 0.25f, 1e-6);  // fading: depth 1 - 0.75
    EXPECT_LT(dip(1, 0.75f) / 0.75f, dip(1, 0.25f) / 0.25f);
    EXPECT_GT(dip(-1, 0.75f) / 0.75f, dip(-1, 0.25f) / 0.25f);
    EXPECT_NEAR(dip(-1, 0.25f), 0.25f * 0.25f, 1e-6);  // growing: depth 1 - 0.75
}

}  // namespace
}  // namespace sk
