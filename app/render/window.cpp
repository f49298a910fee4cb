/*
 * Opens an SDL window with its OpenGL context and tears both down again. Open goes step by step,
 * and a required step that fails writes to `err` and returns null, leaving the destructor to
 * release whatever exists by then. SetVSync acts on the current context, which Open leaves set.
 */
#include "app/render/window.h"

#include <cstdlib>
#include <string_view>

#include "app/render/frame_pacing.h"

namespace sk {
namespace {

constexpr const char* kInstead =
    "Run the game headless with `skirmish sim`, or give it a virtual display: "
    "`xvfb-run -a skirmish play`.\n";

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::ostream& err) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        err << "skirmish play: cannot open a window: " << SDL_GetError() << ". " << kInstead;
        return nullptr;
    }
    // Made only once SDL_Init has succeeded: from here each early return destroys it, and its
    // destructor calls SDL_Quit.
    std::unique_ptr<Window> w(new Window);
    // Failing this only loses the gamepad.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL can start on a driver that shows nothing, so a successful SDL_Init alone does not prove
    // there is a display.
    const bool headless = driver == "offscreen" || driver == "dummy";
    if (headless && !options.allowOffscreen) {
        err << "skirmish play: no display to open a window on (SDL's video driver is " << driver
            << (HasDisplay() ? "" : ": DISPLAY and WAYLAND_DISPLAY are unset") << "). " << kInstead;
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->window_ = SDL_CreateWindow("Skirmish", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        err << "skirmish play: cannot open a window: " << SDL_GetError() << ". " << kInstead;
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        err << "skirmish play: no OpenGL 3.3 core context: " << SDL_GetError() << ". " << kInstead;
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    return w;
}

Window::~Window() {
    // The context goes before its window, and SDL itself last. Either may be null after an Open
    // that stopped early.
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

Vector2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::DrawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(window_, width, height);
}

void Window::SetVSync(int vSyncCount) {
    if (vSyncCount == vSyncCount_) {
        return;
    }
    // Stored before the driver answers, so a refused interval is not tried again on each call with
    // the same count.
    vSyncCount_ = vSyncCount;
    const int interval = SwapIntervalFor(vSyncCount);
    // Not every driver waits for more than one blank: one is the nearest it has.
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1) {
        SDL_GL_SetSwapInterval(1);
    }
}

}  // namespace sk
