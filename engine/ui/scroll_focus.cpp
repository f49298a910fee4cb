#include "engine/ui/scroll_focus.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace sk {
namespace {

// Same slack as the scheduler's waits: a 0.5 s scroll lands in the frame at which five 0.1 s
// frames of float time have passed.
constexpr double kSlack = 1e-6;

// byRow: follow `row` (rowIndex unused); otherwise the fixed rowIndex.
TimedRoutine Focus(Ref<ScrollView> view, Ref<WidgetRect> row, bool byRow, int rowIndex,
                   float duration) {
    if (!view) {
        co_return;  // gone before the routine was started
    }
    const double start = Time::clock().time;
    const float from = view->verticalNormalizedPosition();
    for (;;) {
        ScrollView* v = view.get();
        if (!v || (byRow && !row)) {
            co_return;
        }
        const int index = byRow ? v->RowIndexOf(*row) : rowIndex;
        const std::optional<float> to = v->FocusPosition(index);
        if (!to) {
            Log::Warning("scroll focus: row " + std::to_string(index) + " is not in the list of " +
                         v->object().name());
            co_return;
        }
        const double elapsed = Time::clock().time - start;
        const bool done = duration <= 0 || elapsed + kSlack >= duration;
        const float t = done ? 1.f : static_cast<float>(elapsed / duration);
        v->setVerticalNormalizedPosition(LerpFloat(from, *to, t));
        if (done) {
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace

TimedRoutine ScrollFocus(ScrollView& view, int rowIndex, float duration) {
    return Focus(Ref<ScrollView>(&view), nullptr, false, rowIndex, duration);
}

TimedRoutine ScrollFocus(ScrollView& view, WidgetRect& row, float duration) {
    return Focus(Ref<ScrollView>(&view), Ref<WidgetRect>(&row), true, 0, duration);
}

}  // namespace sk
