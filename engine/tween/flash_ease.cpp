/*
 * Follows a base easing curve and pulls it back toward 0 at each hump of a squared sine, with the
 * period setting how deep the humps go.
 */
#include "engine/tween/flash_ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sk {
namespace {

float Base(FlashBase base, float t) {
    switch (base) {
        case FlashBase::Linear:
            return t;
        case FlashBase::In:
            return t * t;
        case FlashBase::Out:
            return 1 - (1 - t) * (1 - t);
        case FlashBase::InOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

float Depth(float period, float t) {
    const float p = std::clamp(period, -1.f, 1.f);
    return p >= 0 ? 1 - p * t : 1 + p * (1 - t);
}

}  // namespace

float FlashCurve(FlashBase base, float t, EaseShape shape) {
    // NaN overshoot falls to one blink rather than poisoning the curve.
    const float blinks =
        std::isnan(shape.overshoot) ? 1.f : std::max(1.f, std::round(shape.overshoot));
    const float period = std::isnan(shape.period) ? 0.f : shape.period;
    const float wave = std::sin(blinks * std::numbers::pi_v<float> * t);
    // With two blinks and period 0, t = 0.25 gives wave 1 and depth 1, so the result is 0; at t =
    // 0.5 the wave is about 0 and the base value remains.
    return Base(base, t) * (1 - Depth(period, t) * wave * wave);
}

}  // namespace sk
