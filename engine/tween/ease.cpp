/*
 * Turns an Ease value and a progress into eased progress, and converts between Ease values and
 * their names. Evaluate clamps the progress once and then picks a tweeny curve, a stretched tweeny
 * curve for the exponential family, or the separate flash curves, which also take the shape. Both
 * name lookups scan one constant table, so the two directions cannot disagree. Nothing here keeps
 * state between calls.
 */
#include "engine/tween/ease.h"

#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny's headers use the fixed-width types without including it

#include <array>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/flash_ease.h"

namespace sk {
namespace {

using E = tweeny::easing;

// Runs the curve from 0 to 1, so its result is the eased fraction itself and callers can scale it
// to any range.
template <class Curve>
float Run(Curve curve, float t) {
    return curve.run(t, 0.f, 1.f);
}

// tweeny's exponential curves stop 2^-10 short of their end points; stretching them onto 0..1
// keeps the shape and makes the ends exact.
template <class Curve>
float RunStretched(Curve curve, float t) {
    // Both ends are measured from the curve itself. With r0 = 0.001 and r1 = 1, a raw 0.5 becomes
    // 0.499 / 0.999, about 0.4995, while the raw ends become exactly 0 and 1.
    const float r0 = Run(curve, 0.f);
    const float r1 = Run(curve, 1.f);
    return (Run(curve, t) - r0) / (r1 - r0);
}

// A new Ease needs a row here, a larger count and a case in Evaluate. Without the row its name
// cannot be parsed and EaseName gives "Unknown".
constexpr std::array<std::pair<Ease, std::string_view>, 36> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
}};

}  // namespace

float Evaluate(Ease ease, float t, EaseShape shape) {
    // Limits the input alone; the result may still leave 0..1 for the Back and Elastic curves.
    t = Clamp01(t);
    switch (ease) {
        case Ease::Unset:
            // Recurses one level, because kDefaultEase is OutQuad. Setting that constant to Unset
            // would make this call itself without end.
            return Evaluate(kDefaultEase, t, shape);
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InExpo:
            return RunStretched(E::exponentialIn, t);
        case Ease::OutExpo:
            return RunStretched(E::exponentialOut, t);
        case Ease::InOutExpo:
            return RunStretched(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
        case Ease::Flash:
            // The flash cases are the ones that pass shape on; it sets their blink count and
            // fading.
            return FlashCurve(FlashBase::Linear, t, shape);
        case Ease::InFlash:
            return FlashCurve(FlashBase::In, t, shape);
        case Ease::OutFlash:
            return FlashCurve(FlashBase::Out, t, shape);
        case Ease::InOutFlash:
            return FlashCurve(FlashBase::InOut, t, shape);
    }
    // Reached when ease holds a value outside the enumerators, and then acts as a linear curve.
    // The switch has no default label, so compilers can warn about an enumerator without a case.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [ease, n] : kNames) {
        // The match is exact, so "outquad" finds nothing. The Unset row is skipped here but stays
        // in the table for EaseName.
        if (n == name && ease != Ease::Unset) {
            return ease;
        }
    }
    return std::nullopt;
}

// The returned view points at a string literal, so it stays valid for the whole run. "Unset" and
// "Unknown" do not convert back through ParseEase.
std::string_view EaseName(Ease ease) {
    for (const auto& [e, n] : kNames) {
        if (e == ease) {
            return n;
        }
    }
    return "Unknown";
}

}  // namespace sk
