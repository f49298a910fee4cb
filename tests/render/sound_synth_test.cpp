/*
 * Synthesises the whole set of sound cues at one sample rate and checks each clip's name, length,
 * sample values and peak level.
 */
#include "app/render/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

TEST(SoundSynthTest, EveryCueIsAShortAudibleClipWithinFullScale) {
    constexpr int kRate = 44100;
    const SoundClips clips = SynthesiseSounds(kRate);
    for (int i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        const std::vector<float>& clip = clips[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(SoundCueName(cue)));
        EXPECT_NE(SoundCueName(cue), "unknown");
        // 44100 / 50 is 882 samples, and the clip must be longer than that.
        ASSERT_GT(clip.size(), static_cast<size_t>(kRate / 50));  // at least 20 ms
        EXPECT_LT(clip.size(), static_cast<size_t>(kRate));       // under a second
        float peak = 0;
        for (const float s : clip) {
            // Must come before the peak update: std::max(peak, NaN) returns peak, so a NaN sample
            // would otherwise pass unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
    }
}

}  // namespace
}  // namespace sk
