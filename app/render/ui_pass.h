// The 2D layer, on an ImGui draw list: world-space canvases and labels projected over the 3D
// view (each facing the screen, nearest last), then the screen-space canvases letterboxed to
// the reference, then the on-screen joystick.
#pragma once

#include <imgui.h>

#include <vector>

#include "app/render/joystick_axes.h"
#include "app/render/sprite_textures.h"
#include "app/render/ui_layout.h"
#include "engine/camera/camera.h"
#include "engine/ui/letterbox.h"

namespace sk {

class UiPass {
  public:
    UiPass(SpriteTextures& textures, const ImFont& font) : textures_(textures), font_(font) {}

    // `camera` null: no world-space layer. `pressed` is drawn held down.
    void Draw(ImDrawList& list, const UiLayout& layout, const Letterbox& box, const Camera* camera,
              const Button* pressed);
    void DrawJoystick(ImDrawList& list, const Letterbox& box, const JoystickView& joystick);

  private:
    // Canvas point -> window point: base + (x k, -y k).
    struct Mapping {
        Vector2 base;
        float k = 0;
        ImVec2 operator()(Vector2 p) const { return {base.x + p.x * k, base.y - p.y * k}; }
    };
    struct WorldItem {
        const UiCanvas* canvas;
        Mapping map;
        float depth;
    };

    void DrawWorld(ImDrawList& list, const UiLayout& layout, const Letterbox& box,
                   const Camera& camera);
    void DrawElement(ImDrawList& list, const UiElement& e, const Mapping& map, bool clip,
                     const Button* pressed);
    void DrawImage(ImDrawList& list, const UiElement& e, const Mapping& map, const Button* pressed);
    void DrawText(ImDrawList& list, const UiElement& e, const Mapping& map);

    SpriteTextures& textures_;
    const ImFont& font_;
    std::vector<WorldItem> worldItems_;  // scratch
};

}  // namespace sk
