// Where the window shows each widget this frame: every canvas of the scene with its widgets in
// drawing order (back to front), each rect posed by its transform (position, rotation, scale,
// composed from the canvas down; docs/widgets.md), and the clip each is drawn and hit inside. The drawing and the pointer both read it, so a press
// lands on what the player sees. Pointers in it are good until the scene next changes.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"

namespace sk {

// Where a widget's own frame (origin on its pivot) lands in its canvas's space: a local point
// p goes to origin + axisX * p.x + axisY * p.y. The axes carry its rotation and scale, composed
// from the canvas down as the transforms compose world poses.
struct UiPose {
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    Vector2 operator()(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // The local point that lands on `point`; nullopt when the frame is squashed flat (a scale
    // of 0 on an axis), where nothing can be hit.
    std::optional<Vector2> Inverse(Vector2 point) const;
};

struct UiElement {
    SceneObject* object = nullptr;
    Rect local;   // its rect in its own frame
    UiPose pose;  // its frame in canvas space
    // Canvas units. Screen space: the 1080 x 1920 reference; world space: the canvas's plane,
    // origin at its object. The upright bounds of the posed rect.
    Rect rect;
    Rect clip;               // the part of the canvas it may draw in and be hit in
    Vector2 scale{1, 1};     // the local scales from the canvas down; text sizes follow it
    bool hasRect = false;    // a WidgetRect of its own (else it fills its parent's rect)
    Image* image = nullptr;  // the active and enabled widgets on the object, or null
    Text* text = nullptr;
    Button* button = nullptr;
    bool takesPointer = false;  // an active, enabled pointer-down or drag receiver is on it
};

struct UiCanvas {
    const Canvas* canvas = nullptr;  // null for a world label outside any canvas
    bool world = false;
    Vector3 worldOrigin;                // world space: where the canvas's origin stands
    float worldUnitsPerCanvasUnit = 0;  // world space: 1/100 of the canvas's scale
    int sortingOrder = 0;               // the canvas's, or a loose label's own
    std::vector<UiElement> elements;    // back to front
};

struct UiLayout {
    // Screen-space canvases back to front (by sorting order, then scene order); world-space
    // ones in scene order, to be sorted by depth against the camera.
    std::vector<UiCanvas> screen;
    std::vector<UiCanvas> world;
};

// World units per canvas unit on a world-space canvas of scale 1.
inline constexpr float kWorldUnitsPerCanvasUnit = 0.01f;

void LayOutUi(const Engine& engine, UiLayout& out);

// The topmost screen-space widget under `point` (reference canvas units) that is a button or
// takes the pointer; null when there is none. A turned widget is hit inside its turned rect; a
// widget scaled to 0 is not hit.
const UiElement* HitTest(const UiLayout& layout, Vector2 point);

}  // namespace sk
