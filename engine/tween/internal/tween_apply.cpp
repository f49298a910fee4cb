#include "engine/tween/internal/tween_apply.h"

#include <cmath>

namespace sk {
namespace {

// Exact at both ends, whatever the rounding of b - a.
float Mix(float a, float b, float p) {
    if (p == 1) {
        return b;
    }
    return p == 0 ? a : a + (b - a) * p;
}

Vector3 Mix(Vector3 a, Vector3 b, float p) {
    return {Mix(a.x, b.x, p), Mix(a.y, b.y, p), Mix(a.z, b.z, p)};
}

Vector3 Snapped(Vector3 v, bool snapping) {
    return snapping ? Vector3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

// Hop offset above the straight line: each hop is a parabola of height `power`, and there are
// `jumps` of them over the play, so the offset is 0 wherever a hop starts or lands.
float Hop(float p, int jumps, float power) {
    const float along = p * static_cast<float>(jumps);
    const float phase = along - std::floor(along);
    return 4 * power * phase * (1 - phase);
}

Transform& TargetTransform(TweenRecord& r) {
    return *r.transform;
}

}  // namespace

void Begin(TweenRecord& r) {
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            r.from = TargetTransform(r).position();
            break;
        case TweenKind::Scale:
            r.from = TargetTransform(r).localScale();
            break;
        case TweenKind::Rotate:
            r.from = TargetTransform(r).eulerAngles();
            r.turn = r.to - r.from;
            if (r.rotateMode == RotateMode::Fast) {
                r.turn = {DeltaAngle(0, r.turn.x), DeltaAngle(0, r.turn.y),
                          DeltaAngle(0, r.turn.z)};
            }
            break;
        case TweenKind::Value:
            if (r.getter) {
                r.from.x = r.getter();
            }
            break;
    }
}

void Apply(TweenRecord& r, float p) {
    switch (r.kind) {
        case TweenKind::Move:
            TargetTransform(r).setPosition(Snapped(Mix(r.from, r.to, p), r.snapping));
            break;
        case TweenKind::Jump: {
            Vector3 at = Mix(r.from, r.to, p);
            at.y += Hop(p, r.numJumps, r.jumpPower);
            TargetTransform(r).setPosition(Snapped(at, r.snapping));
            break;
        }
        case TweenKind::Scale:
            TargetTransform(r).setLocalScale(Mix(r.from, r.to, p));
            break;
        case TweenKind::Rotate:
            // At the end the authored angles themselves: the same rotation as start + turn.
            TargetTransform(r).setEulerAngles(p == 1 ? r.to : r.from + r.turn * p);
            break;
        case TweenKind::Value:
            r.setter(Mix(r.from.x, r.to.x, p));
            break;
    }
}

}  // namespace sk
