// A vertical list seen through a viewport. The list is the content rect's active children
// that carry a WidgetRect (the rows), stacked top to bottom in sibling order, each as tall
// as its sizeDelta.y, `spacing` apart. See the geometry note at the bottom.
#pragma once

#include <optional>

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/widget_rect.h"

namespace sk {

class ScrollView : public Component {
  public:
    Ref<WidgetRect> content;         // holds the rows
    Vector2 viewportSize{100, 100};  // canvas units of the visible window onto the content
    float spacing = 0;               // canvas units between two rows

    // 1 shows the top of the list, 0 its bottom.
    float verticalNormalizedPosition() const { return position_; }
    // Clamped to 0..1; NaN is refused with a warning and keeps the old position.
    void setVerticalNormalizedPosition(float position);

    int rowCount() const;
    // The row's place in the list; -1 when it is not an active row of the content.
    int RowIndexOf(const WidgetRect& row) const;
    float contentHeight() const;
    // How far the content can move: its height beyond the viewport's, never negative.
    float scrollRange() const;
    // How far the content's top sits above the viewport's top at the current position.
    float scrollOffset() const { return (1 - position_) * scrollRange(); }
    // The position that centres row `index` in the viewport, clamped at the list's ends; the
    // current position when nothing can scroll; nullopt for an index outside the list.
    std::optional<float> FocusPosition(int index) const;

    // A loaded or cloned position is clamped here, as a set one would be.
    void OnCreate() override { setVerticalNormalizedPosition(position_); }

    static void Describe(Schema<ScrollView>& s);

  private:
    template <class F>
    void ForEachRow(F&& visit) const;

    float position_ = 1;
};

}  // namespace sk

// Geometry. Units are canvas units, measured downward from the content's top edge. Row i
// starts at top(i) = sum over earlier rows of (height + spacing) and ends at top(i) + height(i);
// the content is as tall as its last row's end. With viewport height V the content can move by
// R = max(0, contentHeight - V); at normalised position p the viewport shows depths
// (1 - p) R to (1 - p) R + V. Centring row i wants offset top(i) + height(i) / 2 - V / 2,
// clamped to 0..R, which is position 1 - offset / R.
