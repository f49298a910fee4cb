// Drawing the engine's scene as it stands after a frame: the 3D view through the main camera
// inside the letterboxed canvas, then the UI layer over it.
#pragma once

#include <imgui.h>

#include <memory>
#include <string>

#include "app/render/mesh_pass.h"
#include "app/render/sprite_textures.h"
#include "app/render/ui_layout.h"
#include "app/render/ui_pass.h"
#include "engine/content/content.h"

namespace sk {

class Renderer {
  public:
    // Needs a current GL context; null with the reason in `error`.
    static std::unique_ptr<Renderer> Create(const Content& content, const ImFont& labelFont,
                                            std::string* error);

    // Clears the framebuffer (`width` x `height` pixels) and draws the world's meshes.
    void DrawWorld(const Engine& engine, int width, int height);
    // The canvases, world labels and joystick onto `list`, in window units of `windowSize`.
    void DrawUi(ImDrawList& list, const Engine& engine, Vector2 windowSize, const Button* pressed,
                const JoystickView& joystick);

  private:
    Renderer(const Content& content, const ImFont& labelFont)
        : textures_(content.source()), ui_(textures_, labelFont) {}

    std::unique_ptr<MeshPass> meshes_;
    SpriteTextures textures_;
    UiPass ui_;
    UiLayout layout_;  // scratch, kept to reuse its storage
};

}  // namespace sk
