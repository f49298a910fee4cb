/*
 * Checks the arithmetic that links a row index, a scroll offset and the normalized position, which
 * is 1 at the top and 0 at the bottom. FocusPosition only computes where to scroll; the tests read
 * its result without the view moving. An empty result means there is no such row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_rect.h"
#include "tests/engine/ui/scroll_list_fixture.h"

namespace sk {
namespace {

using ScrollViewTest = ScrollListTest;

TEST_F(ScrollViewTest, PositionIsClampedAndNaNRefused) {
    const struct { float set, expected; } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {NAN, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Starting each case from 0.5 makes the NaN row show that the old position stays.
        view->setVerticalNormalizedPosition(0.5f);
        view->setVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), c.expected);
    }
}

TEST_F(ScrollViewTest, OffsetRunsFromTheTopAtOneToTheBottomAtZero) {
    EXPECT_FLOAT_EQ(view->contentHeight(), 1000);
    EXPECT_FLOAT_EQ(view->scrollRange(), 700);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
    view->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 700);
    view->viewportSize.y = 2000;  // everything fits: nothing moves
    // The range stops at 0 instead of going to 1000 - 2000.
    EXPECT_FLOAT_EQ(view->scrollRange(), 0);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
}

TEST_F(ScrollViewTest, FocusCentresTheRowAndClampsAtTheEnds) {
    const struct {
        int row;
        float position;
    } cases[] = {
        {0, 1},                // centring would need -100: the top
        {1, 1},                // 150 - 150 = 0
        {5, 1 - 400.f / 700},  // 550 - 150
        {8, 1 - 700.f / 700},  // 850 - 150 = 700, the very bottom
        {9, 0},                // 800, clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // ASSERT, because reading an empty optional on the next line would be undefined.
        ASSERT_TRUE(view->FocusPosition(c.row).has_value());
        // The position is 1 - offset / 700, where the offset is the row's centre less 150, held
        // within 0 to 700.
        EXPECT_NEAR(*view->FocusPosition(c.row), c.position, 1e-6f);
    }
    EXPECT_FALSE(view->FocusPosition(-1).has_value());
    EXPECT_FALSE(view->FocusPosition(10).has_value());
}

TEST_F(ScrollViewTest, SpacingAndInactiveRowsShapeTheList) {
    view->spacing = 10;
    rows[1]->object().SetActive(false);  // off rows take no room and no index
    EXPECT_EQ(view->rowCount(), 9);
    // Nine rows have eight gaps between them: 980, which leaves 680 to scroll.
    EXPECT_FLOAT_EQ(view->contentHeight(), 9 * 100 + 8 * 10);
    EXPECT_EQ(view->RowIndexOf(*rows[1]), -1);
    EXPECT_EQ(view->RowIndexOf(*rows[3]), 2);
    // rows[3] is now third: top 220, centre 270; offset 120 of a 680 range.
    EXPECT_NEAR(*view->FocusPosition(2), 1 - 120.f / 680, 1e-6f);
}

TEST_F(ScrollViewTest, NothingToScrollKeepsThePosition) {
    view->viewportSize.y = 5000;
    view->setVerticalNormalizedPosition(0.25f);
    // The range is 0, so there is no offset to divide by it; the current position comes back
    // instead.
    EXPECT_FLOAT_EQ(*view->FocusPosition(9), 0.25f);
    view->content.reset();
    EXPECT_EQ(view->rowCount(), 0);
    // Without content even the first row is missing, unlike above, where the row exists but needs
    // no scrolling.
    EXPECT_FALSE(view->FocusPosition(0).has_value());
}

}  // namespace
}  // namespace sk
