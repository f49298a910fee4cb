/*
 * Builds each cue's clip by mixing one or more voices into it, sample by sample. A voice is an
 * oscillator blended with noise under an envelope, and may start later than the clip does, which
 * is how a cue gets several notes.
 */
#include "app/render/sound_synth.h"

#include <cmath>
#include <cstdint>

namespace sk {
namespace {

constexpr float kTau = 6.2831853f;

// A tone gliding from `from` to `to` Hz with a fast attack and an exponential decay, plus
// `noise` (0..1) of white noise: enough for clicks, blips, shots and booms.
struct Voice {
    float seconds = 0.1f;
    float from = 440, to = 440;  // Hz
    float noise = 0;
    float decay = 8;  // per second
    float volume = 0.5f;
    bool square = false;
};

// Mixes by adding to what the clip already holds, so voices that overlap sound together. `rate`
// must be positive.
void Add(std::vector<float>& clip, int rate, const Voice& v, float startSeconds = 0) {
    const int start = static_cast<int>(startSeconds * static_cast<float>(rate));
    const int count = static_cast<int>(v.seconds * static_cast<float>(rate));
    // Grows the clip with silence to fit this voice and never shortens it, so a short voice cannot
    // cut off a longer one.
    if (clip.size() < static_cast<size_t>(start + count)) {
        clip.resize(static_cast<size_t>(start + count), 0.f);
    }
    uint32_t seed = 0x9e3779b9u;  // the same noise every run
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float k = t / v.seconds;
        const float hz = v.from + (v.to - v.from) * k;
        // Summing the phase step by step keeps the wave continuous while the pitch glides; 1200 to
        // 900 Hz passes 1050 halfway.
        phase += kTau * hz / static_cast<float>(rate);
        float tone = std::sin(phase);
        if (v.square) {
            // Below full height, as a square wave sounds louder than a sine of the same peak.
            tone = tone >= 0 ? 0.6f : -0.6f;
        }
        // Unsigned overflow wraps, which this generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0..2, shifted to -1..1.
        const float white = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
        // Rises from 0 to full in 2.5 ms, so the voice does not start with a click.
        const float attack = std::min(1.f, t * 400.f);
        const float envelope = attack * std::exp(-v.decay * t);
        clip[static_cast<size_t>(start + i)] +=
            v.volume * envelope * (tone * (1 - v.noise) + white * v.noise);
    }
}

}  // namespace

SoundClips SynthesiseSounds(int rate) {
    SoundClips clips;
    auto at = [&clips](SoundCue cue) -> std::vector<float>& {
        return clips[static_cast<size_t>(cue)];
    };
    Add(at(SoundCue::Button), rate, {0.06f, 1200, 900, 0, 50, 0.35f});
    Add(at(SoundCue::Countdown), rate, {0.18f, 660, 660, 0, 12, 0.4f, true});
    Add(at(SoundCue::Go), rate, {0.35f, 990, 990, 0, 6, 0.4f, true});
    Add(at(SoundCue::Shot), rate, {0.12f, 900, 200, 0.7f, 30, 0.45f});
    Add(at(SoundCue::Hit), rate, {0.08f, 300, 150, 0.4f, 40, 0.45f});
    Add(at(SoundCue::Death), rate, {0.45f, 420, 90, 0.15f, 5, 0.45f});
    Add(at(SoundCue::Pickup), rate, {0.09f, 700, 1100, 0, 20, 0.35f});
    // Starts 0.08 s in, just before the first note's 0.09 s are over.
    Add(at(SoundCue::Pickup), rate, {0.12f, 1100, 1500, 0, 20, 0.35f}, 0.08f);
    Add(at(SoundCue::Coin), rate, {0.07f, 1320, 1320, 0, 25, 0.3f, true});
    Add(at(SoundCue::Coin), rate, {0.2f, 1760, 1760, 0, 12, 0.3f, true}, 0.06f);
    Add(at(SoundCue::Explosion), rate, {0.8f, 120, 40, 0.85f, 4, 0.6f});
    for (int i = 0; i < 3; ++i) {  // a rising arpeggio
        // Notes of about 523, 659 and 830 Hz, 0.12 s apart and 0.25 s long, so each rings into the
        // next.
        Add(at(SoundCue::Win), rate,
            {0.25f, 523.f * std::pow(1.26f, static_cast<float>(i)),
             523.f * std::pow(1.26f, static_cast<float>(i)), 0, 6, 0.35f},
            0.12f * static_cast<float>(i));
    }
    Add(at(SoundCue::Lose), rate, {0.7f, 400, 180, 0, 3, 0.4f, true});
    return clips;
}

}  // namespace sk
