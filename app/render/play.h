// `skirmish play`: the game in a window, from the start-up scene, at the engine's frame rate
// settings; or, with a screenshot file, a fixed number of frames at fixed steps saved as a PNG.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

    // A headless runner's script, run in the window: presses land where the widgets are on
    // screen. The window quits after the script's quit step. docs/sim.md has the format.
    std::string script;
    struct TimedShot {
        double at = 0;  // game seconds [>= 0]
        std::string file;
    };
    std::vector<TimedShot> screenshotsAt;  // each saved at the first frame that reaches it
    std::string trace;                     // as the headless runner's; "-" for standard output
    bool traceUi = false;
    // What the player did, written as a script when the window closes; the run starts from a
    // new store so anyone can replay it.
    std::string record;
};

// "2.5:start.png" gives true with the time and the file; false otherwise.
bool ParseTimedShot(std::string_view text, PlayOptions::TimedShot* shot);

// "540x960" gives true and the two sizes (each 1..16384); anything else false.
bool ParseWindowSize(std::string_view text, int* width, int* height);

// Scripted, timed screenshots or recording: fixed steps of 1/60 s and a fixed seed (1 unless
// given), so a run is the same game each time. Exit status: 0 after a normal quit or a
// written screenshot; 1 when the content, the store, the window, a screenshot, the recording
// or a script step failed (the reason is on `err`); 2 when the script or trace file is unusable.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sk
