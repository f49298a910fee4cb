/*
 * Finds a point that reaches a scene object: its element's rect is cut to its clip rect and the
 * middle of the rest goes through HitTest. The first check to fail gives the reason, and `point`
 * is written only on success.
 */
#include "app/render/widget_press.h"

#include <algorithm>

#include "engine/scene/paths.h"

namespace sk {
namespace {

const UiElement* FindElement(const UiLayout& layout, const SceneObject& object) {
    for (const UiCanvas& canvas : layout.screen) {
        for (const UiElement& e : canvas.elements) {
            if (e.object == &object) {
                return &e;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool PlaceOfPress(const UiLayout& layout, const SceneObject& object, Vector2* point,
                  std::string* problem) {
    const UiElement* e = FindElement(layout, object);
    if (!e) {
        *problem = "is not shown";
        return false;
    }
    // Comes before the clipping, which would also leave nothing of an empty rect and give the
    // wrong reason.
    if (e->rect.size.x <= 0 || e->rect.size.y <= 0) {
        *problem = "is scaled to nothing";
        return false;
    }
    const Vector2 lo{std::max(e->rect.min.x, e->clip.min.x),
                     std::max(e->rect.min.y, e->clip.min.y)};
    const Vector2 hi{std::min(e->rect.max().x, e->clip.max().x),
                     std::min(e->rect.max().y, e->clip.max().y)};
    if (hi.x <= lo.x || hi.y <= lo.y) {
        *problem = "is clipped away";
        return false;
    }
    // A rect from 0 to 100 clipped to 60 to 200 leaves 60 to 100, so the press goes to 80.
    const Vector2 middle{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    const UiElement* hit = HitTest(layout, middle);
    if (!hit) {
        *problem = "takes no presses";
        return false;
    }
    if (hit->object != &object) {
        *problem = "is covered by \"" + PathOf(*hit->object) + "\"";
        return false;
    }
    *point = middle;
    return true;
}

}  // namespace sk
