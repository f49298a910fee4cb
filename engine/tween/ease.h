// Easing curves by name. Every curve maps progress t in 0..1 to eased progress with 0 -> 0 and
// 1 -> 1; in between Back and Elastic leave 0..1 on purpose.
#pragma once

#include <optional>
#include <string_view>

namespace sk {

enum class Ease {
    Unset,  // a tween that names no ease uses kDefaultEase
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Shape of the Flash curves (see flash_ease.h); the other curves ignore it.
struct EaseShape {
    float overshoot = 2;  // number of flashes, rounded [>= 1]
    float period = 0;     // -1..1: > 0 later flashes fade, < 0 earlier flashes are weaker
};

// t is clamped to 0..1 first. Unset evaluates as kDefaultEase.
float Evaluate(Ease ease, float t, EaseShape shape = {});

// "InOutCirc" -> Ease::InOutCirc; nullopt for an unknown name (case matters). "Unset" is not a
// name content can use.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace sk
