#include "engine/tween/ui_tweens.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace sk {

// The tween checks its target before each call, but the lambdas still hold Refs: nothing
// keeps a raw pointer across frames.

Tween DoFade(Text& text, float endAlpha, float duration) {
    const Ref<Text> label(&text);
    return Tween::Value([label] { return label->color.a; }, endAlpha, duration,
                        [label](float a) { label->color.a = a; })
        .SetTarget(text);
}

Tween DoValue(Slider& slider, float endValue, float duration) {
    const Ref<Slider> bar(&slider);
    return Tween::Value([bar] { return bar->value(); }, endValue, duration,
                        [bar](float v) { bar->setValue(v); })
        .SetTarget(slider);
}

}  // namespace sk
