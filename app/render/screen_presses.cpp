/*
 * Turns a scripted press on an object into pointer input at its place in the layout. An empty
 * string means the press was sent; otherwise the reason comes back and no input is made.
 */
#include "app/render/screen_presses.h"

#include "app/render/widget_press.h"

namespace sk {

bool ScreenPresses::Place(SceneObject& object, Vector2* point, std::string* problem) {
    // Laid out afresh for each press, since the layout's pointers last only until the scene
    // changes.
    LayOutUi(pointer_.engine(), layout_);
    return PlaceOfPress(layout_, object, point, problem);
}

std::string ScreenPresses::Click(SceneObject& object) {
    Vector2 point;
    std::string problem;
    if (!Place(object, &point, &problem)) {
        return problem;
    }
    pointer_.Down(kScriptPointer, point);
    pointer_.Up(kScriptPointer, point);
    return "";
}

std::string ScreenPresses::PointerDown(SceneObject& object) {
    Vector2 point;
    std::string problem;
    if (!Place(object, &point, &problem)) {
        return problem;
    }
    pointer_.Down(kScriptPointer, point);
    pointer_.Cancel(kScriptPointer);
    return "";
}

}  // namespace sk
