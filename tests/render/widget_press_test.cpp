/*
 * Checks PlaceOfPress, which finds the point where a button can be pressed or says what keeps a
 * press from it. Each case starts from the same button, applies its change, then runs a frame and
 * lays the UI out, so the change is in place before the layout is read. The text of the problem
 * decides both results: empty means reached, anything else means not reached.
 */
#include "app/render/widget_press.h"

#include <gtest/gtest.h>

#include "tests/render/ui_fixture.h"

namespace sk {
namespace {

// Case takes the fixture by reference and the fixture derives from a template over Case, so one
// name has to come first.
class WidgetPressTest;

struct Case {
    const char* what;
    void (*change)(WidgetPressTest&);  // null: the button as made
    const char* problem;               // empty: pressed in its middle
};

// A button in the middle of the screen; each case changes one thing about it or over it.
class WidgetPressTest : public UiFixture, public ::testing::TestWithParam<Case> {
  public:
    using UiFixture::ButtonWidget;
    using UiFixture::canvas;
    using UiFixture::engine;
    using UiFixture::MakeCanvas;
    using UiFixture::Widget;

    Button* target = ButtonWidget("Target", canvas, {0, 0}, {400, 200});
};

TEST_P(WidgetPressTest, APressReachesTheButtonOrSaysWhatStopsIt) {
    if (GetParam().change) {
        GetParam().change(*this);
    }
    engine.Frame(0.02f);
    UiLayout layout;
    LayOutUi(engine, layout);
    Vector2 point;
    std::string problem;
    const bool reached = PlaceOfPress(layout, target->object(), &point, &problem);
    EXPECT_EQ(problem, GetParam().problem);
    EXPECT_EQ(reached, problem.empty());
    if (reached) {
        // The middle of a 1080 by 1920 screen: 1080 / 2 and 1920 / 2.
        EXPECT_EQ(point, (Vector2{540, 960}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetPressTest,
    ::testing::Values(
        Case{"shown", nullptr, ""},
        Case{"hidden", [](WidgetPressTest& t) { t.target->object().SetActive(false); },
             "is not shown"},
        Case{"scaled to nothing",
             [](WidgetPressTest& t) {
                 t.target->transform().setLocalScale({0, 0, 0});
             },
             "is scaled to nothing"},
        Case{"covered",
             [](WidgetPressTest& t) {
                 t.ButtonWidget("Cover", t.canvas, {0, 0}, {1080, 1920});
             },
             "is covered by \"Canvas/Cover\""},
        Case{"covered by a canvas in front",
             [](WidgetPressTest& t) {
                 t.ButtonWidget("Panel", t.MakeCanvas("Front", 5), {0, 0}, {600, 600});
             },
             "is covered by \"Front/Panel\""},
        Case{"under a picture that takes no presses",
             [](WidgetPressTest& t) {
                 // An Image alone lies over the middle without stopping the press, unlike the
                 // Cover button.
                 t.Widget("Picture", t.canvas, {0, 0}, {600, 600})->AddComponent<Image>();
             },
             ""},
        Case{"button switched off", [](WidgetPressTest& t) { t.target->setEnabled(false); },
             "takes no presses"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names cannot hold spaces, so "scaled to nothing" becomes "scaled_to_nothing".
        std::string name = info.param.what;
        for (char& c : name) {
            // std::isalnum is undefined for negative values, hence the cast.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace sk
