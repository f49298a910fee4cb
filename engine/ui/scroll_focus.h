// Scrolls a scroll view, over `duration` seconds of scaled time, until a row is in view:
// centred when the list allows, otherwise as near as its ends let it (see scroll_view.h for the
// geometry). The position moves linearly from where it was at the start to the focus position
// and lands on it exactly when the duration has passed; at time scale 0 it stands still. The
// target is re-read every frame, so rows that move or resize while it runs are still met.
// Start it on a component: owner.StartRoutine(ScrollFocus(view, row, 0.5f)). It ends early,
// without moving further, when the view or the row is destroyed; a row outside the list is
// refused with a warning.
#pragma once

#include "engine/routine/routine.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_rect.h"

namespace sk {

// Row by its place in the list (0 is the top row).
TimedRoutine ScrollFocus(ScrollView& view, int rowIndex, float duration);
// Row by its rect; it must be an active row of the view's content.
TimedRoutine ScrollFocus(ScrollView& view, WidgetRect& row, float duration);

}  // namespace sk
