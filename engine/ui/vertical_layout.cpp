#include "engine/ui/vertical_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/widget_rect.h"

namespace sk {

void VerticalLayout::OnLateFrame() {
    float top = 0;  // below the parent's top edge, growing downward
    for (Transform* child : transform().children()) {
        if (!child->object().activeSelf()) {
            continue;
        }
        WidgetRect* rect = child->object().GetComponent<WidgetRect>();
        if (!rect) {
            continue;
        }
        const float height = rect->localRect().size.y;
        // Full width, hanging from the top edge: the item's own height stays as it is.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {0, height};
        rect->setAnchoredPosition({0, -top});
        top += height + spacing;
    }
}

void VerticalLayout::Describe(Schema<VerticalLayout>& s) {
    s.Field("spacing", &VerticalLayout::spacing).Min(0);
}

}  // namespace sk
