// The Flash curves, which tweeny does not have. A flash curve follows a base curve b(t) and
// blinks back toward the start n times:
//
//   f(t) = b(t) * (1 - depth(t) * sin^2(n * pi * t))
//
//   n        = overshoot rounded, at least 1 (the number of blinks; sin^2 has n humps on 0..1)
//   depth(t) = 1 - p * t        for p = period in 0..1  (blinks fade toward the end)
//            = 1 + p * (1 - t)  for p in -1..0          (blinks grow toward the end)
//   b(t)     = t (Flash), t^2 (InFlash), 1 - (1 - t)^2 (OutFlash), the in-out quadratic
//   (InOutFlash)
//
// At depth 1 a blink reaches the start value itself. sin^2 is 0 at t = 0 and t = 1 for every
// whole n, so the end points are those of b: 0 and 1.
#pragma once

#include "engine/tween/ease.h"

namespace sk {

enum class FlashBase { Linear, In, Out, InOut };

// t is expected in 0..1.
float FlashCurve(FlashBase base, float t, EaseShape shape);

}  // namespace sk
