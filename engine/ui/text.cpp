/*
 * Stores a label's text and tells a single shared observer when it changes. setText compares
 * first, stores second and notifies last, so the observer reads the new text from the label it is
 * handed.
 */
#include "engine/ui/text.h"

#include "engine/ui/canvas.h"

namespace sk {
namespace {

// A function-local static is built on first use, so an observer can be set even during static
// initialisation of another source file.
Text::Observer& observer() {
    static Text::Observer o;
    return o;
}

}  // namespace

void Describe(EnumSchema<TextAlignment>& s) {
    s.Value("TopLeft", TextAlignment::TopLeft)
        .Value("Top", TextAlignment::Top)
        .Value("TopRight", TextAlignment::TopRight)
        .Value("Left", TextAlignment::Left)
        .Value("Center", TextAlignment::Center)
        .Value("Right", TextAlignment::Right)
        .Value("BottomLeft", TextAlignment::BottomLeft)
        .Value("Bottom", TextAlignment::Bottom)
        .Value("BottomRight", TextAlignment::BottomRight);
}

void Text::setText(std::string_view text) {
    if (text == text_) {
        return;
    }
    text_.assign(text);
    // Calling an empty std::function would throw, hence the test.
    if (observer()) {
        observer()(*this);
    }
}

// Having no canvas counts as world space, so the null test must precede the read of renderMode.
bool Text::inWorldSpace() const {
    const Canvas* canvas = Canvas::Of(*this);
    return !canvas || canvas->renderMode == RenderMode::WorldSpace;
}

void Text::SetObserver(Observer o) {
    observer() = std::move(o);
}

void Text::Describe(Schema<Text>& s) {
    s.Field("text", &Text::text_).SetWith(&Text::setText);
    s.Field("color", &Text::color);
    s.Field("fontSize", &Text::fontSize);
    s.Field("alignment", &Text::alignment);
    s.Field("sortingOrder", &Text::sortingOrder);
}

}  // namespace sk
