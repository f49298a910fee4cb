// `skirmish play`: the game in a window, from the start-up scene, at the engine's frame rate
// settings; or, with a screenshot file, a fixed number of frames at fixed steps saved as a PNG.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "app/sim/session.h"

namespace sk {

struct PlayOptions {
    SessionOptions session;
    int width = 540;  // window units; a portrait window by default
    int height = 960;
    bool fullscreen = false;
    // Renders `frames` frames of 1/60 s with a fixed seed, writes this PNG and quits; empty:
    // play until the window closes or Escape.
    std::string screenshot;
    int frames = 1;  // [>= 1]
};

// "540x960" gives true and the two sizes (each 1..16384); anything else false.
bool ParseWindowSize(std::string_view text, int* width, int* height);

// Exit status: 0 after a normal quit or a written screenshot; 1 when the content, the store,
// the window or the screenshot failed (the reason is on `err`).
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sk
