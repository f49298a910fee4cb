/*
 * Checks the random code from its raw 32-bit generator up to the ranges and seeds built on it. The
 * calls on Random share one hidden state, so each test that draws from it seeds first and is
 * therefore repeatable. Float scaling is also tested through FloatFromBits, which takes the bits
 * as an argument, so the extreme inputs can be tried directly instead of waiting for a draw to hit
 * them.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace sk {
namespace {

TEST(Pcg32Test, MatchesTheReferenceStream) {
    // First outputs of the PCG reference demo for seed 42, stream 54.
    Pcg32 generator(42, 54);
    for (uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(generator.Next(), expected);
    }
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    // Integer, float and unit draws are mixed because all three advance the same sequence, so one
    // seed has to fix them all.
    const auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    const std::vector<float> first = draw(123);
    // The state has already moved on by 150 draws here, so equality shows that seeding replaces it
    // completely.
    EXPECT_EQ(draw(123), first);
    EXPECT_NE(draw(124), first);
}

TEST(RandomTest, IntegerRangesKeepTheirBoundsAndReachEveryValue) {
    struct Case {
        int min, max;
        std::set<int> values;  // every value that must and may occur
    };
    // The first argument can be drawn and the second cannot, whichever is larger: Range(0, 3)
    // gives 0 to 2, and Range(-1, -3) gives -1 and -2.
    const Case cases[] = {
        {0, 3, {0, 1, 2}},  {-2, 2, {-2, -1, 0, 1}},
        {7, 8, {7}},        {4, 4, {4}},  // equal bounds give the lower
        {5, 2, {3, 4, 5}},                // reversed: (max, min]
        {-1, -3, {-2, -1}},
    };
    Random::Seed(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most four possible values, 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            seen.insert(Random::Range(c.min, c.max));
        }
        EXPECT_EQ(seen, c.values) << "Range(" << c.min << ", " << c.max << ")";
    }
}

TEST(RandomTest, FullIntegerRangeStaysInside) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    Random::Seed(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The distance from kMin to kMax is 2^32 - 1, which does not fit in an int, so a signed
        // subtraction would overflow.
        const int up = Random::Range(kMin, kMax);
        EXPECT_LT(up, kMax);
        const int down = Random::Range(kMax, kMin);
        EXPECT_GT(down, kMin);
        sawNegative |= up < 0;
        sawPositive |= up > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
    Random::Seed(2024);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<size_t>(Random::Range(0, 10))];
    }
    // Ten thousand hits are expected per value and 500 either way allowed, more than five standard
    // deviations of about 95.
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 200);  // within 5% of a tenth
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    struct Case {
        float a, b;
    };
    // The distance between the two largest floats of opposite sign overflows a float to infinity.
    const Case cases[] = {
        {-3, 7},         {7, -3},
        {0, 1},          {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
        {1e-30f, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        EXPECT_EQ(FloatFromBits(0, c.a, c.b), c.a);
        EXPECT_EQ(FloatFromBits(0xffffffffu, c.a, c.b), c.b);
        // As a float, 0xfffffffe rounds up to 2^32, while 0xffffff00 is the largest float below
        // that. Rounding near either end must not carry the result outside the range.
        for (uint32_t bits : {1u, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffff00u}) {
            const float v = FloatFromBits(bits, c.a, c.b);
            EXPECT_TRUE(v >= lo && v <= hi) << bits << " -> " << v;
        }
    }
    // These bits are a hair over half of the full scale: -3 + 0.5 * 10 = 2.
    EXPECT_FLOAT_EQ(FloatFromBits(0x80000000u, -3, 7), 2);
    EXPECT_EQ(FloatFromBits(123, 2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, DrawnFloatsReachBothEndsOfATinyRange) {
    const float lo = 1.0f;
    // No float lies between these neighbours, so each draw has to round to one of the ends.
    const float hi = std::nextafter(1.0f, 2.0f);
    Random::Seed(11);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        const float v = Random::Range(lo, hi);
        ASSERT_TRUE(v == lo || v == hi) << v;
        seen.insert(v);
        const float reversed = Random::Range(hi, lo);
        ASSERT_TRUE(reversed == lo || reversed == hi) << reversed;
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, ValueStaysInTheUnitInterval) {
    Random::Seed(3);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(RandomTest, ClockSeedIsAMillisecondPart) {
    const uint64_t seed = Random::SeedFromClock();
    EXPECT_LT(seed, 1000u);
}

TEST(RandomTest, AFixedClockSeedStandsInForTheClockUntilReleased) {
    Random::FixClockSeed(123456);
    // A real clock part is below 1000, so this value can come only from the fixed seed.
    EXPECT_EQ(Random::SeedFromClock(), 123456u);
    // The fixed seed outlasts the test unless it is released.
    Random::FixClockSeed(std::nullopt);
    EXPECT_LT(Random::SeedFromClock(), 1000u);
}

}  // namespace
}  // namespace sk
