// The game's one shared random generator: the same seed gives the same sequence on every
// platform, so no std distributions (their output is implementation-defined).
#pragma once

#include <cstdint>
#include <optional>

namespace sk {

// PCG32 (XSH RR, 64-bit state): small, fast, and fully defined by its integer arithmetic.
class Pcg32 {
  public:
    Pcg32(uint64_t seed, uint64_t stream);
    uint32_t Next();

  private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

// Maps 32 random bits onto [a, b] (or [b, a] when b < a): 0 gives a, all ones give b exactly, and
// nothing falls outside.
float FloatFromBits(uint32_t bits, float a, float b);

// One process-wide state; until seeded it runs as after Seed(0). Not thread-safe: game code
// draws from the main thread only.
class Random {
  public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max); equal bounds give min. Reversed bounds (max < min) mirror that:
    // uniform in (max, min].
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends reachable (also when max < min).
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1] inclusive
    // The millisecond part (0..999) of the wall clock's current time: the game's start-up seed.
    // While a seed is fixed (a run replayed with a given seed) it returns that seed instead, so
    // the game's own re-seeding keeps the run reproducible.
    static uint64_t SeedFromClock();
    static void FixClockSeed(std::optional<uint64_t> seed);
};

}  // namespace sk
