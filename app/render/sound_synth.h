// The game's sounds, made in code: one short mono clip per cue, built once when the window
// opens. Nothing is read from disk. Samples are floats in -1..1 at `rate` per second.
#pragma once

#include <array>
#include <vector>

#include "engine/device/sound.h"

namespace sk {

using SoundClips = std::array<std::vector<float>, kSoundCueCount>;

SoundClips SynthesiseSounds(int rate);

}  // namespace sk
