#include "app/render/play.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/render/frame_pacing.h"
#include "app/render/imgui_layer.h"
#include "app/render/input.h"
#include "app/render/inspector.h"
#include "app/render/renderer.h"
#include "app/render/screenshot.h"
#include "app/render/window.h"
#include "engine/input/on_screen_joystick.h"

namespace sk {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr float kFixedStep = 1.f / 60;  // screenshots, and the first frame of play
constexpr uint64_t kScreenshotSeed = 1;
constexpr int kMaxWindowSize = 16384;

double SecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

bool ParseDimension(std::string_view text, int* value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size() && *value >= 1 &&
           *value <= kMaxWindowSize;
}

// Everything a running window holds, in the order it must be torn down (last first).
struct Playing {
    std::unique_ptr<Session> session;
    std::unique_ptr<Window> window;
    std::unique_ptr<ImGuiLayer> gui;
    std::unique_ptr<Renderer> renderer;
};

// False when the player asked to quit.
bool PollEvents(Playing& p, Input& input, Inspector& inspector) {
    const Vector2 windowSize = p.window->size();
    const Letterbox box = Letterbox::Fit(windowSize.x, windowSize.y);
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        p.gui->Handle(e);
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            running = false;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            running = false;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
            inspector.Toggle();
        }
        input.Handle(e, box, windowSize, p.gui->wantsMouse());
    }
    return running;
}

void DrawFrame(Playing& p, const Input& input, Inspector& inspector, const FrameStats& stats) {
    Engine& engine = p.session->engine();
    int width = 0, height = 0;
    p.window->DrawableSize(&width, &height);
    p.renderer->DrawWorld(engine, width, height);
    p.gui->BeginFrame();
    JoystickView joystick = input.pointer().joystick();
    joystick.shown = joystick.shown && OnScreenJoystick::Live();
    p.renderer->DrawUi(*ImGui::GetBackgroundDrawList(), engine, p.window->size(),
                       input.pointer().pressedButton(), joystick);
    inspector.Draw(engine, stats);
    p.gui->EndFrame();
}

}  // namespace

bool ParseWindowSize(std::string_view text, int* width, int* height) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseDimension(text.substr(0, x), width) &&
           ParseDimension(text.substr(x + 1), height);
}

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const bool screenshot = !options.screenshot.empty();
    SessionOptions sessionOptions = options.session;
    if (screenshot) {
        sessionOptions.seed = kScreenshotSeed;
    }
    Playing p;
    p.session = Session::Open(sessionOptions, err);
    if (!p.session) {
        return 1;
    }
    p.window = Window::Open({options.width, options.height, options.fullscreen, screenshot}, err);
    if (!p.window) {
        return 1;
    }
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
    Input input(engine);
    Inspector inspector;
    p.session->Boot();

    FrameStats stats{kFixedStep, 0};
    double workTotal = 0;
    int frames = 0;
    const WallClock::time_point startedAt = WallClock::now();
    for (bool running = true; running;) {
        const WallClock::time_point frameStart = WallClock::now();
        running = PollEvents(p, input, inspector);
        input.Steer(p.gui->wantsKeyboard());
        engine.Frame(screenshot ? kFixedStep : stats.frameSeconds);
        DrawFrame(p, input, inspector, stats);
        ++frames;
        if (screenshot && frames >= options.frames) {
            int width = 0, height = 0;
            p.window->DrawableSize(&width, &height);
            if (!SaveScreenshot(options.screenshot, width, height, &problem)) {
                err << "skirmish play: " << problem << '\n';
                return 1;
            }
            running = false;
        }
        stats.workSeconds = static_cast<float>(SecondsSince(frameStart));
        workTotal += stats.workSeconds;
        p.window->SetVSync(screenshot ? 0 : engine.clock().vSyncCount);
        p.window->Swap();
        if (!screenshot) {
            const double wait = FrameWait(engine.clock().targetFrameRate, SecondsSince(frameStart));
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        stats.frameSeconds = static_cast<float>(SecondsSince(frameStart));
    }

    const double wall = SecondsSince(startedAt);
    char line[200];
    std::snprintf(
        line, sizeof line, "play: %d frames, %.3f wall s, %.3f ms per frame (%.3f ms work)%s%s",
        frames, wall, frames ? wall * 1000 / frames : 0.0, frames ? workTotal * 1000 / frames : 0.0,
        screenshot ? ", wrote " : "", screenshot ? options.screenshot.c_str() : "");
    out << line << '\n';
    return 0;
}

}  // namespace sk
