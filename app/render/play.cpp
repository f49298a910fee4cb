/*
 * Runs the game in a window, from checked options to an exit status. RunPlay first reads the
 * script and opens the trace, then opens the session, window, audio, gui and renderer, wires up
 * input and recording, and boots the session. Each pass of its loop takes events and script steps,
 * advances the engine, draws, saves the pictures that are due, swaps and, when paced, waits. Input
 * comes before the engine step so that it counts in the same frame, and pictures come before the
 * swap. Failed pictures, a failed recording and script errors don't stop the loop; they are
 * counted and turn the exit status to 1.
 */
#include "app/render/play.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fstream>

#include "app/render/audio_output.h"
#include "app/render/frame_pacing.h"
#include "app/render/imgui_layer.h"
#include "app/render/input.h"
#include "app/render/inspector.h"
#include "app/render/play_recorder.h"
#include "app/render/renderer.h"
#include "app/render/screen_presses.h"
#include "app/render/screenshot.h"
#include "app/render/window.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_wiring.h"
#include "engine/input/on_screen_joystick.h"

namespace sk {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr float kFixedStep = 1.f / 60;  // screenshots, and the first frame of play
constexpr uint64_t kFixedSeed = 1;      // screenshots, scripts and recordings
constexpr int kMaxWindowSize = 16384;

double SecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// The whole text must be the number: "540px" fails because parsing stops before the end, and "0"
// and "16385" are out of range. `value` may already be overwritten when this gives false.
bool ParseDimension(std::string_view text, int* value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size() && *value >= 1 &&
           *value <= kMaxWindowSize;
}

// Everything a running window holds, in the order it must be torn down (last first).
struct Playing {
    std::unique_ptr<Session> session;
    std::unique_ptr<Window> window;
    std::unique_ptr<AudioOutput> audio;  // null: no device, silent
    std::unique_ptr<ImGuiLayer> gui;
    std::unique_ptr<Renderer> renderer;
};

// False when the player asked to quit.
bool PollEvents(Playing& p, Input& input, Inspector& inspector) {
    // Read once for the whole batch, so all its events map to the canvas through the same
    // letterbox.
    const Vector2 windowSize = p.window->size();
    const Letterbox box = Letterbox::Fit(windowSize.x, windowSize.y);
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        p.gui->Handle(e);
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // Quitting doesn't leave the loop here: the remaining events are still handled, and
            // RunPlay finishes this frame before it stops.
            running = false;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            // Holding F1 down sends repeats, which would flip the inspector back and forth.
            running = false;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
            inspector.Toggle();
        }
        input.Handle(e, box, windowSize, p.gui->wantsMouse());
    }
    return running;
}

// Draws back to front: the world, the game's own UI on ImGui's background list, then the
// inspector's windows. DrawUi has to sit between BeginFrame and EndFrame because it fills a list
// of the current ImGui frame.
void DrawFrame(Playing& p, const Input& input, Inspector& inspector, const FrameStats& stats) {
    Engine& engine = p.session->engine();
    int width = 0, height = 0;
    p.window->DrawableSize(&width, &height);
    p.renderer->DrawWorld(engine, width, height);
    p.gui->BeginFrame();
    JoystickView joystick = input.pointer().joystick();
    // A steering press alone isn't enough to show the stick; the scene must also have a live one.
    joystick.shown = joystick.shown && OnScreenJoystick::Live();
    p.renderer->DrawUi(*ImGui::GetBackgroundDrawList(), engine, p.window->size(),
                       input.pointer().pressedButton(), joystick);
    inspector.Draw(engine, stats);
    p.gui->EndFrame();
}

bool SaveShot(Window& window, const std::string& file, std::ostream& err) {
    int width = 0, height = 0;
    // The picture is sized by the drawable, which can have more pixels than the window has units
    // on a high-density display.
    window.DrawableSize(&width, &height);
    std::string problem;
    if (!SaveScreenshot(file, width, height, &problem)) {
        err << "skirmish play: " << problem << '\n';
        return false;
    }
    return true;
}

// Where the trace goes: null for none; false when the file cannot be written.
bool OpenTrace(const std::string& name, std::ostream& out, std::ofstream& file,
               std::ostream** chosen, std::ostream& err) {
    *chosen = nullptr;
    if (name == "-") {
        *chosen = &out;
    } else if (!name.empty()) {
        file.open(name, std::ios::binary | std::ios::trunc);
        if (!file) {
            err << name << ": cannot be written\n";
            return false;
        }
        *chosen = &file;
    }
    return true;
}

}  // namespace

bool ParseTimedShot(std::string_view text, PlayOptions::TimedShot* shot) {
    // The first colon splits, so the file name may hold more of them: "2.5:a:b.png" gives 2.5 and
    // "a:b.png".
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) {
        return false;
    }
    double at = 0;
    const char* end = text.data() + colon;
    const auto [stop, ec] = std::from_chars(text.data(), end, at);
    // Written as !(at >= 0) so that "nan", which from_chars accepts, fails too; the upper bound
    // also keeps out "inf". `shot` is untouched when this gives false.
    if (ec != std::errc() || stop != end || !(at >= 0) || at > 1e9) {
        return false;
    }
    shot->at = at;
    shot->file = std::string(text.substr(colon + 1));
    return true;
}

bool ParseWindowSize(std::string_view text, int* width, int* height) {
    const size_t x = text.find('x');
    // "540x960x2" fails because the second part, "960x2", isn't wholly a number. `width` may be
    // set even when the height then fails.
    return x != std::string_view::npos && ParseDimension(text.substr(0, x), width) &&
           ParseDimension(text.substr(x + 1), height);
}

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const bool screenshot = !options.screenshot.empty();
    const bool recording = !options.record.empty();
    const bool scripted = !options.script.empty();
    // Fixed steps and pacing are separate choices. A recording without a script has both: each
    // frame adds 1/60 s of game time, however long it really took, and still waits for the
    // display.
    const bool fixedSteps = screenshot || scripted || !options.screenshotsAt.empty() || recording;
    // A person plays at the display's pace, even while recorded; a script as fast as it goes.
    const bool paced = !scripted && !screenshot;
    Script script;
    // The script and trace are dealt with before the session opens, so an unusable file returns 2
    // without touching the store or showing a window.
    if (scripted && !ReadScriptFile(options.script, script, err)) {
        return 2;
    }
    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (!OpenTrace(options.trace, out, traceFile, &traceOut, err)) {
        return 2;
    }
    // When the trace takes `out`, the summary moves to `err` so that the trace holds nothing but
    // its own lines.
    std::ostream& summaryOut = traceOut == &out ? err : out;

    SessionOptions sessionOptions = options.session;
    // A seed given by the caller wins. Recording implies fixed steps, so the seed is set by the
    // time the recording is written below.
    if (fixedSteps && !sessionOptions.seed) {
        sessionOptions.seed = kFixedSeed;
    }
    if (recording) {
        sessionOptions.freshStore = true;
    }
    // Declared before the input, wiring and runner that refer to its session, so those are
    // destroyed first.
    Playing p;
    p.session = Session::Open(sessionOptions, err);
    if (!p.session) {
        return 1;
    }
    p.window = Window::Open({options.width, options.height, options.fullscreen, screenshot}, err);
    if (!p.window) {
        return 1;
    }
    p.audio = AudioOutput::Open(err);
    p.gui = ImGuiLayer::Open(*p.window, err);
    if (!p.gui) {
        return 1;
    }
    std::string problem;
    p.renderer = Renderer::Create(p.session->content(), p.gui->labelFont(), &problem);
    if (!p.renderer) {
        err << "skirmish play: " << problem << '\n';
        return 1;
    }

    Engine& engine = p.session->engine();
    const Clock& clock = engine.clock();
    Input input(engine);
    Inspector inspector;
    Trace trace(traceOut);
    TraceWiring wiring(*p.session, trace, options.traceUi);
    ScreenPresses presses(input.editPointer());
    ScriptRunner runner(std::move(script), engine, p.session->content(), trace, &presses);
    PlayRecorder recorder;
    if (recording) {
        // Clicks happen while events or script steps are handled, before engine.Frame, so
        // clock.time is still the time the coming frame starts from.
        input.editPointer().ObserveClicks(
            [&recorder, &clock](const SceneObject& button) { recorder.Click(clock.time, button); });
    }
    // Boot comes after the trace wiring and the click observer, so both are in place for whatever
    // the first scene does.
    p.session->Boot();

    size_t nextShot = 0;  // screenshotsAt is in the order given; each waits for its time
    int failures = 0;
    // The first frame has no earlier one to measure, so it starts from the fixed step.
    FrameStats stats{kFixedStep, 0};
    double workTotal = 0;
    int frames = 0;
    const WallClock::time_point startedAt = WallClock::now();
    for (bool running = true; running;) {
        const WallClock::time_point frameStart = WallClock::now();
        running = PollEvents(p, input, inspector);
        if (!scripted) {
            input.Steer(p.gui->wantsKeyboard());  // a script steers by its own steps
        }
        // Leaving here skips the engine step, the drawing and the frame count. A quit step that is
        // due at once gives a run of 0 frames.
        if (!runner.RunDue()) {
            break;  // the quit step ends the run before the next frame, as headless
        }
        if (recording) {
            // Read after steering and before the engine step, so the axes are stored with the time
            // at which this frame begins to use them.
            if (const OnScreenJoystick* stick = OnScreenJoystick::Live()) {
                recorder.Joystick(clock.time, stick->Direction());
            }
        }
        // Without fixed steps, game time advances by the measured length of the previous frame,
        // its wait included.
        engine.Frame(fixedSteps ? kFixedStep : stats.frameSeconds);
        DrawFrame(p, input, inspector, stats);
        ++frames;
        // A loop, since one frame can reach several times. The 1e-9 absorbs rounding in the clock,
        // so a time missed by a hair isn't put off by a frame. The index moves on even when saving
        // fails, so a picture is tried once.
        while (nextShot < options.screenshotsAt.size() &&
               options.screenshotsAt[nextShot].at <= clock.time + 1e-9) {
            failures += SaveShot(*p.window, options.screenshotsAt[nextShot++].file, err) ? 0 : 1;
        }
        if (screenshot && frames >= options.frames) {
            failures += SaveShot(*p.window, options.screenshot, err) ? 0 : 1;
            running = false;
        }
        // Taken before the swap, so the work time leaves out waiting for the display and the sleep
        // below.
        stats.workSeconds = static_cast<float>(SecondsSince(frameStart));
        workTotal += stats.workSeconds;
        // Set anew each frame, so a change the game makes to vSyncCount takes effect at the next
        // swap.
        p.window->SetVSync(paced ? clock.vSyncCount : 0);
        p.window->Swap();
        if (paced) {
            // The time already spent, including any blocking in the swap, is passed in so that the
            // sleep covers only what is left of the frame.
            const double wait = FrameWait(clock.targetFrameRate, SecondsSince(frameStart));
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        stats.frameSeconds = static_cast<float>(SecondsSince(frameStart));
    }
    if (recording && !recorder.Write(options.record, *sessionOptions.seed, clock.time, &problem)) {
        err << "skirmish play: " << problem << '\n';
        ++failures;
    }
    // Pictures whose time never came count as failures: a run that ends at 3 s with one asked for
    // at 5 s exits with 1.
    for (; nextShot < options.screenshotsAt.size(); ++nextShot) {
        err << "skirmish play: the run ended before " << options.screenshotsAt[nextShot].at
            << " s: " << options.screenshotsAt[nextShot].file << " not saved\n";
        ++failures;
    }

    const double wall = SecondsSince(startedAt);
    char line[200];
    // 120 frames in 2 s print as 16.667 ms per frame. The checks on `frames` avoid dividing by
    // zero when the script quits before the first frame.
    std::snprintf(
        line, sizeof line, "play: %d frames, %.3f wall s, %.3f ms per frame (%.3f ms work)%s%s",
        frames, wall, frames ? wall * 1000 / frames : 0.0, frames ? workTotal * 1000 / frames : 0.0,
        screenshot ? ", wrote " : "", screenshot ? options.screenshot.c_str() : "");
    summaryOut << line << '\n';
    if (runner.errors() > 0) {
        summaryOut << "play: " << runner.errors() << " script errors\n";
    }
    return failures == 0 && runner.errors() == 0 ? 0 : 1;
}

}  // namespace sk
