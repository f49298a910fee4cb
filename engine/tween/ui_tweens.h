// Tweens of UI widgets, bound to the widget: they die with it.
#pragma once

#include "engine/tween/tween.h"

namespace sk {

class Text;
class Slider;

// The label's colour alpha, from its alpha at the first update to `endAlpha`.
Tween DoFade(Text& text, float endAlpha, float duration);
// The slider's value, from its value at the first update to `endValue` (the slider clamps each
// value to its range).
Tween DoValue(Slider& slider, float endValue, float duration);

}  // namespace sk
