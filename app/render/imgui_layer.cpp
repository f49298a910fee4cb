#include "app/render/imgui_layer.h"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

namespace sk {
namespace {

// Labels are drawn from this size up and down: large enough to stay sharp on a big window.
constexpr float kLabelRasterSize = 64;
// A font with real outlines when the system has it; ImGui's own bitmap font otherwise.
constexpr const char* kLabelFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::Open(const Window& window, std::ostream& err) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in the working folder
    io.Fonts->AddFontDefault();
    if (std::filesystem::exists(kLabelFontFile)) {
        layer->labelFont_ = io.Fonts->AddFontFromFileTTF(kLabelFontFile, kLabelRasterSize);
    }
    if (!layer->labelFont_) {
        layer->labelFont_ = io.Fonts->Fonts[0];
    }
    layer->sdlStarted_ = ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext());
    layer->glStarted_ = layer->sdlStarted_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!layer->glStarted_) {
        err << "skirmish play: the ImGui back ends did not start\n";
        return nullptr;
    }
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    if (glStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (sdlStarted_) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

void ImGuiLayer::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace sk
