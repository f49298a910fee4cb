/*
 * Turns a list of rows into scroll geometry and keeps one normalised position into it. Row counts,
 * indices, heights and focus targets all come from ForEachRow, so they agree on which children are
 * rows and in what order. Heights are summed afresh at each call, so a resized or hidden row
 * counts at once, while the stored position stays a fraction of the new range.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace sk {

// The visitor returns true to go on and false to stop. The index advances only for active children
// with a WidgetRect, so hidden ones leave no gap in the numbering.
template <class F>
void ScrollView::ForEachRow(F&& visit) const {
    const WidgetRect* list = content.get();
    if (!list) {
        return;
    }
    int index = 0;
    for (const Transform* child : list->transform().children()) {
        const SceneObject& object = child->object();
        if (!object.activeSelf()) {
            continue;
        }
        if (const WidgetRect* row = object.GetComponent<WidgetRect>()) {
            if (!visit(index++, *row)) {
                return;
            }
        }
    }
}

// NaN is stopped before the clamp because ordered comparisons with it are false, so a clamp cannot
// be relied on to remove it.
void ScrollView::setVerticalNormalizedPosition(float position) {
    if (std::isnan(position)) {
        Log::Warning("scroll position NaN refused on " + object().name());
        return;
    }
    position_ = Clamp01(position);
}

int ScrollView::rowCount() const {
    int count = 0;
    ForEachRow([&](int, const WidgetRect&) { return ++count, true; });
    return count;
}

int ScrollView::RowIndexOf(const WidgetRect& row) const {
    int found = -1;
    ForEachRow([&](int index, const WidgetRect& r) {
        if (&r == &row) {
            found = index;
        }
        return found < 0;
    });
    return found;
}

float ScrollView::contentHeight() const {
    float height = 0;
    ForEachRow([&](int index, const WidgetRect& row) {
        // Spacing goes before every row but the first, so none trails the last.
        height += (index > 0 ? spacing : 0) + row.sizeDelta.y;
        return true;
    });
    return height;
}

float ScrollView::scrollRange() const {
    return std::max(0.f, contentHeight() - viewportSize.y);
}

std::optional<float> ScrollView::FocusPosition(int index) const {
    float top = 0;
    float height = 0;
    bool found = false;
    ForEachRow([&](int i, const WidgetRect& row) {
        if (i == index) {
            height = row.sizeDelta.y;
            found = true;
            return false;
        }
        top += row.sizeDelta.y + spacing;
        return true;
    });
    if (!found) {
        return std::nullopt;
    }
    const float range = scrollRange();
    // Leaving here also keeps the division below away from a zero range.
    if (range <= 0) {
        return position_;
    }
    // Ten rows of 100 without spacing in a viewport of 500 give range 500. Row 4 has top 400, so
    // offset 400 + 50 - 250 = 200 and position 0.6; row 0 wants -200, is clamped to 0 and gives 1.
    const float offset = Clamp(top + height / 2 - viewportSize.y / 2, 0.f, range);
    return 1 - offset / range;
}

void ScrollView::Describe(Schema<ScrollView>& s) {
    s.Field("content", &ScrollView::content);
    s.Field("viewportSize", &ScrollView::viewportSize);
    s.Field("spacing", &ScrollView::spacing);
    s.Field("verticalNormalizedPosition", &ScrollView::position_)
        .SetWith(&ScrollView::setVerticalNormalizedPosition);
}

}  // namespace sk
