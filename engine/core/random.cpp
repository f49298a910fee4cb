#include "engine/core/random.h"

#include <algorithm>
#include <chrono>

namespace sk {
namespace {

// Any odd increment selects an independent stream; this one is the PCG reference's.
constexpr uint64_t kStream = 54;

Pcg32& SharedGenerator() {
    static Pcg32 generator(0, kStream);
    return generator;
}

// Uniform in [0, span) without modulo bias: reject the few low draws that would overweight the
// small remainders.
uint32_t BoundedBits(Pcg32& generator, uint32_t span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    for (;;) {
        const uint32_t bits = generator.Next();
        if (bits >= threshold) {
            return bits % span;
        }
    }
}

}  // namespace

Pcg32::Pcg32(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
    Next();
    state_ += seed;
    Next();
}

uint32_t Pcg32::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
}

float FloatFromBits(uint32_t bits, float a, float b) {
    // In double: b - a cannot overflow, and bits / (2^32 - 1) is exactly 1 for all ones.
    const double unit = bits / 4294967295.0;
    const auto value = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

void Random::Seed(uint64_t seed) {
    SharedGenerator() = Pcg32(seed, kStream);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) {
        return minInclusive;
    }
    // The span fits 32 bits unsigned even for the full int range; offsets are taken in 64 bits.
    const int64_t lo = minInclusive;
    const int64_t hi = maxExclusive;
    if (hi > lo) {
        return static_cast<int>(lo +
                                BoundedBits(SharedGenerator(), static_cast<uint32_t>(hi - lo)));
    }
    return static_cast<int>(lo - BoundedBits(SharedGenerator(), static_cast<uint32_t>(lo - hi)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return FloatFromBits(SharedGenerator().Next(), minInclusive, maxInclusive);
}

float Random::Value() {
    return FloatFromBits(SharedGenerator().Next(), 0.0f, 1.0f);
}

namespace {
std::optional<uint64_t> fixedClockSeed;
}  // namespace

void Random::FixClockSeed(std::optional<uint64_t> seed) {
    fixedClockSeed = seed;
}

uint64_t Random::SeedFromClock() {
    if (fixedClockSeed) {
        return *fixedClockSeed;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return static_cast<uint64_t>((ms % 1000 + 1000) % 1000);  // a clock before 1970 stays in range
}

}  // namespace sk
