/*
 * Turns a laid-out UI into ImGui draw-list commands. Draw clips to the letterboxed area, paints
 * the world canvases if there is a camera, then the screen canvases in layout order, so later
 * elements cover earlier ones. Both layers end in DrawElement, which puts an element's image under
 * its text; they differ in the Mapping that carries canvas points (y up) to window points (y
 * down). DrawJoystick stands apart from that clip and, on the same list, has to be called after
 * Draw to appear on top.
 */
#include "app/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/render/ui_text.h"

namespace sk {
namespace {

// A held button darkens, as touch buttons do, so a finger sees its press land.
constexpr float kPressedShade = 0.78f;

ImU32 ToImColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void UiPass::Draw(ImDrawList& list, const UiLayout& layout, const Letterbox& box,
                  const Camera* camera, const Button* pressed) {
    const Vector2 size = box.size();
    list.PushClipRect({box.origin.x, box.origin.y}, {box.origin.x + size.x, box.origin.y + size.y},
                      true);
    if (camera) {
        DrawWorld(list, layout, box, *camera);
    }
    const Mapping screen{box.ToWindow({0, 0}), box.scale};
    for (const UiCanvas& canvas : layout.screen) {
        for (const UiElement& e : canvas.elements) {
            DrawElement(list, e, screen, true, pressed);
        }
    }
    list.PopClipRect();
}

void UiPass::DrawWorld(ImDrawList& list, const UiLayout& layout, const Letterbox& box,
                       const Camera& camera) {
    // The items point into `layout`, so those left from an earlier call may be stale and must go
    // before new ones are added.
    worldItems_.clear();
    // Dividing by 360 both halves the angle and turns degrees into radians: a field of view of 60
    // gives tan(30°), about 0.577.
    const float tanHalf = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360);
    for (const UiCanvas& canvas : layout.world) {
        const Vector3 v = camera.WorldToViewportPoint(canvas.worldOrigin);
        // With a positive near plane this also keeps zero and negative depths out of the division
        // below. Only the canvas's origin is tested, so a canvas is dropped or drawn whole.
        if (v.z < camera.nearClipPlane || v.z > camera.farClipPlane) {
            continue;
        }
        // Window units per world unit at that depth, then per canvas unit.
        const float perWorld = box.size().y / (2 * v.z * tanHalf);
        const Vector2 at = box.ToWindow({v.x * box.canvas.x, v.y * box.canvas.y});
        // With a box 960 high, a field of view of 60 and a depth of 10, perWorld is 960 / (2 * 10
        // * 0.577), about 83; at 0.01 world units per canvas unit the mapping's k is then about
        // 0.83.
        worldItems_.push_back({&canvas, {at, canvas.worldUnitsPerCanvasUnit * perWorld}, v.z});
    }
    // Sorting order wins over depth; within one order the farthest is drawn first, so nearer
    // canvases cover it. The stable sort keeps full ties in layout order, so they don't swap from
    // frame to frame.
    std::stable_sort(worldItems_.begin(), worldItems_.end(),
                     [](const WorldItem& a, const WorldItem& b) {
                         if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
                             return a.canvas->sortingOrder < b.canvas->sortingOrder;
                         }
                         return a.depth > b.depth;
                     });
    for (const WorldItem& item : worldItems_) {
        for (const UiElement& e : item.canvas->elements) {
            DrawElement(list, e, item.map, false, nullptr);
        }
    }
}

void UiPass::DrawElement(ImDrawList& list, const UiElement& e, const Mapping& map, bool clip,
                         const Button* pressed) {
    if (clip) {
        // The mapping flips y, so the canvas rect's max y gives the window's top edge. Passing
        // true intersects with the letterbox clip instead of replacing it.
        list.PushClipRect(map({e.clip.min.x, e.clip.max().y}), map({e.clip.max().x, e.clip.min.y}),
                          true);
    }
    if (e.image) {
        DrawImage(list, e, map, pressed);
    }
    if (e.text) {
        DrawText(list, e, map);
    }
    if (clip) {
        list.PopClipRect();
    }
}

void UiPass::DrawImage(ImDrawList& list, const UiElement& e, const Mapping& map,
                       const Button* pressed) {
    const Image& image = *e.image;
    const SpriteAsset* sprite = image.sprite.get();
    Color color = sprite ? Times(image.color, sprite->color) : image.color;
    // The first test matters when nothing is pressed: `pressed` is then null and would equal the
    // null button of every plain image, darkening them all.
    if (e.button && e.button == pressed) {
        color = Times(color, {kPressedShade, kPressedShade, kPressedShade, 1});
    }
    Rect r = e.local;
    if (!e.hasRect && sprite) {
        // Nothing sizes it: the picture's own size, centred where it stands.
        const Vector2 native{sprite->nativeSize.x, sprite->nativeSize.y};
        r = {r.center() - native * 0.5f, native};
    }
    // Texture rows run top down: v = 0 is the picture's top edge.
    float v0 = 0, v1 = 1;
    if (image.type == ImageType::Filled) {
        // The picture is cut, not squashed: the rect and its v range shrink together. With a
        // height of 100 and a fill of 0.25 from the bottom, the lowest 25 units show v from 0.75
        // to 1; otherwise the top 25 show v from 0 to 0.25.
        const float shown = r.size.y * image.fillAmount();
        if (image.fillOrigin == FillOrigin::Bottom) {
            r = {r.min, {r.size.x, shown}};
            v0 = 1 - image.fillAmount();
        } else {
            r = {{r.min.x, r.max().y - shown}, {r.size.x, shown}};
            v1 = image.fillAmount();
        }
    }
    if (r.size.x <= 0 || r.size.y <= 0) {
        return;
    }
    // Corners in its own frame, carried through its pose: a turned widget draws turned.
    const ImVec2 topLeft = map(e.pose({r.min.x, r.max().y}));
    const ImVec2 topRight = map(e.pose(r.max()));
    const ImVec2 bottomRight = map(e.pose({r.max().x, r.min.y}));
    const ImVec2 bottomLeft = map(e.pose(r.min));
    const SpriteTexture* picture = sprite ? &textures_.Find(*sprite) : nullptr;
    // An image with no sprite, or whose texture is zero, still shows as a flat quad in its colour.
    if (picture && picture->texture) {
        list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture->texture)),
                          topLeft, topRight, bottomRight, bottomLeft, {0, v0}, {1, v0}, {1, v1},
                          {0, v1}, ToImColor(color));
    } else {
        list.AddQuadFilled(topLeft, topRight, bottomRight, bottomLeft, ToImColor(color));
    }
}

void UiPass::DrawText(ImDrawList& list, const UiElement& e, const Mapping& map) {
    const Text& text = *e.text;
    // Text stays upright: it takes the posed rect's bounds and the vertical scale.
    const float pixelSize = text.fontSize * std::abs(e.scale.y) * map.k;
    DrawAlignedText(list, font_, pixelSize, map({e.rect.min.x, e.rect.max().y}),
                    map({e.rect.max().x, e.rect.min.y}), text.alignment, ToImColor(text.color),
                    text.text());
}

void UiPass::DrawJoystick(ImDrawList& list, const Letterbox& box, const JoystickView& joystick) {
    if (!joystick.shown) {
        return;
    }
    const float radius = kJoystickRadius * box.scale;
    const Vector2 base = box.ToWindow(joystick.origin);
    // The offset is added in canvas units before mapping, so it scales with the box as the base
    // does. Axes of length 1 put the knob's centre on the rim.
    const Vector2 knob = box.ToWindow(joystick.origin + joystick.axes * kJoystickRadius);
    list.AddCircleFilled({base.x, base.y}, radius, IM_COL32(255, 255, 255, 40));
    list.AddCircle({base.x, base.y}, radius, IM_COL32(255, 255, 255, 110), 0, 3);
    list.AddCircleFilled({knob.x, knob.y}, radius * 0.45f, IM_COL32(255, 255, 255, 150));
}

}  // namespace sk
