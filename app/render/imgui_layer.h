// Dear ImGui over the window: its context, the SDL and OpenGL 3 back ends, and the fonts (the
// inspector's, and a scalable one for the game's labels).
#pragma once

#include <imgui.h>

#include <memory>
#include <ostream>

#include "app/render/window.h"

namespace sk {

class ImGuiLayer {
  public:
    // Null, with the reason written to `err`, when a back end cannot start.
    static std::unique_ptr<ImGuiLayer> Open(const Window& window, std::ostream& err);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void Handle(const SDL_Event& event);
    void BeginFrame();
    void EndFrame();  // draws everything the frame added

    const ImFont& labelFont() const { return *labelFont_; }
    bool wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
    bool wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

  private:
    ImGuiLayer() = default;

    ImFont* labelFont_ = nullptr;
    bool sdlStarted_ = false, glStarted_ = false;
};

}  // namespace sk
