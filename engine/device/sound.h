// Sound requests. The game asks for a cue at the moment its event happens; a request is heard
// only while the main camera has an active, enabled AudioListener (the player's sound setting
// switches it), and heard requests go to a process-wide sink: the window plays them, the
// simulator's trace and tests listen. The cues are a fixed palette the window synthesises.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/signal/signal.h"

namespace sk {

enum class SoundCue : uint8_t {
    Button,     // a UI button pressed
    Countdown,  // each number of the countdown
    Go,         // the countdown's end: play starts
    Shot,
    Hit,
    Death,
    Pickup,
    Coin,
    Explosion,
    Win,   // a level completed
    Lose,  // a level failed
};
inline constexpr int kSoundCueCount = 11;

// "button", "countdown", ...: the name the trace shows.
std::string_view SoundCueName(SoundCue cue);

class Sound {
  public:
    // Heard (sent to the sink) only through the main camera's live audio listener; otherwise
    // dropped. Needs no engine: without one nothing is heard.
    static void Play(SoundCue cue);
    // The sink of heard cues. Connections are kept until disconnected, across engines.
    static Signal<SoundCue>& Heard();
};

}  // namespace sk
