// The SDL window and its OpenGL 3.3 core context. Opening refuses, with a message that says
// what to do instead, when there is no display to show it on.
#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>

#include "engine/core/math.h"

namespace sk {

struct WindowOptions {
    int width = 540;  // window units [> 0]
    int height = 960;
    bool fullscreen = false;
    // SDL's offscreen driver draws without a display: for screenshots, never for play.
    bool allowOffscreen = false;
};

class Window {
  public:
    // Null, with the reason written to `err`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::ostream& err);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    Vector2 size() const;  // window units: mouse, touch and ImGui coordinates
    void DrawableSize(int* width, int* height) const;  // pixels of the framebuffer
    // Applies a vSyncCount when it changed since the last call.
    void SetVSync(int vSyncCount);
    void Swap() { SDL_GL_SwapWindow(window_); }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int vSyncCount_ = -1;  // none applied yet
};

}  // namespace sk
