/*
 * Runs the ScrollFocus routine on the shared ten-row list and follows the view's position from
 * frame to frame. A component starts the routine, the engine's frames advance it, and the
 * scheduler's routine count shows that it has ended. The tests cover the steady path, a paused
 * clock, a row that moves, refused targets and targets destroyed midway.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/scroll_focus.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_rect.h"
#include "tests/engine/ui/scroll_list_fixture.h"

namespace sk {
namespace {

// Ten rows of 100 in a 300-tall viewport (range 700); row 5 centres at position 1 - 400/700.
class ScrollFocusTest : public ScrollListTest {
  protected:
    // Row 5 spans 500 to 600, so its centre is 550; less half the viewport, 150, that is an offset
    // of 400. Positions count down from 1 at the top.
    static constexpr float kRow5 = 1 - 400.f / 700;

    // A plain component, there just to own the routines.
    Component* owner = object->AddComponent<Component>();
    float position() const { return view->verticalNormalizedPosition(); }
};

TEST_F(ScrollFocusTest, MovesLinearlyAndLandsOnTheRowAtTheEndTime) {
    owner->StartRoutine(ScrollFocus(*view, 5, 0.5f));
    EXPECT_FLOAT_EQ(position(), 1);
    for (int frame = 1; frame <= 4; ++frame) {
        engine.Frame(0.1f);
        SCOPED_TRACE(frame);
        // Each frame is a fifth of the 0.5 s duration.
        EXPECT_NEAR(position(), LerpFloat(1, kRow5, frame / 5.f), 1e-5f);
    }
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(position(), kRow5);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(ScrollFocusTest, StandsStillAtTimeScaleZero) {
    // The last row cannot be centred, so the target is the very bottom, position 0.
    owner->StartRoutine(ScrollFocus(*view, 9, 0.5f));
    engine.Frame(0.1f);
    const float partway = position();
    engine.clock().timeScale = 0;
    // Two seconds of frames, four times the duration, would finish the scroll if it ignored the
    // time scale.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_FLOAT_EQ(position(), partway);
    engine.clock().timeScale = 1;
    // With the frame before the pause this makes four of the five needed, so the view is close but
    // not there yet.
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_GT(position(), 0);
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(position(), 0);
}

TEST_F(ScrollFocusTest, FollowsARowThatMovesWhileScrolling) {
    owner->StartRoutine(ScrollFocus(*view, *rows[2], 0.3f));
    engine.Frame(0.1f);
    rows[2]->transform().SetSiblingIndex(5);  // now the sixth row
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // The target is worked out again as the row moves; one fixed at the start would stop at row 2,
    // offset 100.
    EXPECT_FLOAT_EQ(position(), kRow5);
}

TEST_F(ScrollFocusTest, ZeroDurationJumpsAtOnce) {
    owner->StartRoutine(ScrollFocus(*view, 5, 0));
    // Checked without running a frame: the jump happens inside StartRoutine.
    EXPECT_FLOAT_EQ(position(), kRow5);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(ScrollFocusTest, ARowOutsideTheListIsRefusedAndNothingMoves) {
    SceneObject* stranger = engine.CreateObject("stranger");
    WidgetRect* outside = stranger->AddComponent<WidgetRect>();
    owner->StartRoutine(ScrollFocus(*view, *outside, 0.5f));
    // Indices run from 0 to 9, so 10 is the first one past the end.
    owner->StartRoutine(ScrollFocus(*view, 10, 0.5f));
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(position(), 1);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(ScrollFocusTest, EndsQuietlyWhenTheRowOrTheViewIsDestroyed) {
    owner->StartRoutine(ScrollFocus(*view, *rows[5], 0.5f));
    engine.Frame(0.1f);
    engine.Destroy(&rows[5]->object());
    engine.Frame(0.1f);  // the row is gone only at the end of this frame
    // Read once the row is gone; the next frame must leave it alone.
    const float stopped = position();
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(position(), stopped);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);

    SceneObject* other = engine.CreateObject("other");
    ScrollView* doomed = other->AddComponent<ScrollView>();
    // Shares the list's content, so row 9 exists for this view too and the routine has a valid
    // target when it starts.
    doomed->content = view->content;
    owner->StartRoutine(ScrollFocus(*doomed, 9, 0.5f));
    engine.Destroy(doomed);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace sk
