// A text label, in a screen-space canvas or standing in the world (over a character, a bomb).
// Every real change of its text is reported to one process-wide observer: the headless runner
// traces text changes through it. The text a label is loaded or cloned with is where it starts,
// not a change, so the observer first hears of a label at its first setText that changes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace sk {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};
void Describe(EnumSchema<TextAlignment>& s);

class Text final : public Component {
  public:
    using Observer = std::function<void(const Text&)>;

    Color color{1, 1, 1, 1};  // alpha fades the label
    float fontSize = 36;      // canvas units (world units / 100 in world space)
    TextAlignment alignment = TextAlignment::TopLeft;
    // Drawing order among world-space labels: higher draws on top.
    int sortingOrder = 0;

    const std::string& text() const { return text_; }
    // Reports to the observer only when the text really changes; an unchanged text costs a
    // compare and no allocation.
    void setText(std::string_view text);

    // True when the label stands in the world: under a world-space canvas or under none.
    bool inWorldSpace() const;

    // Replaces the observer; an empty function removes it.
    static void SetObserver(Observer observer);

    static void Describe(Schema<Text>& s);

  private:
    std::string text_;
};

}  // namespace sk
