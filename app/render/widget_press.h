// Where a finger would press to reach a widget, found through the same layout and hit test a
// real press meets: a widget that is hidden, scaled to nothing, clipped away or covered by
// another cannot be reached, and the reason says which.
#pragma once

#include <string>

#include "app/render/ui_layout.h"

namespace sk {

// True with the middle of the widget's visible part (reference canvas units) when a press
// there lands on `object`; false with the reason in `problem` otherwise.
bool PlaceOfPress(const UiLayout& layout, const SceneObject& object, Vector2* point,
                  std::string* problem);

}  // namespace sk
