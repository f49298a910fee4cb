#include "engine/ui/canvas.h"

#include "engine/scene/scene_object.h"

namespace sk {

void Describe(EnumSchema<RenderMode>& s) {
    s.Value("ScreenSpace", RenderMode::ScreenSpace).Value("WorldSpace", RenderMode::WorldSpace);
}

Canvas* Canvas::Of(const Component& widget) {
    return widget.object().GetComponentInParent<Canvas>();
}

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("renderMode", &Canvas::renderMode);
    s.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace sk
