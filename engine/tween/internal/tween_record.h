// One tween's state, as the pool of TweenSystem keeps it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace sk {

enum class TweenKind : uint8_t { Move, Scale, Rotate, Jump, Value };

struct TweenRecord {
    uint64_t id = 0;     // 0: a free slot
    bool alive = false;  // false once ended or killed; the slot is freed by the next compaction
    bool started = false;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::Unset;
    EaseShape shape;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool snapping = false;
    int loops = 1;  // plays in all; -1 without end
    int64_t loopsDone = 0;
    float duration = 0;  // scaled seconds of one play [>= 0]
    double elapsed = 0;  // into the current play
    int numJumps = 1;
    float jumpPower = 0;            // world units
    Ref<Transform> transform;       // what Move, Scale, Rotate and Jump change
    Ref<Object> target;             // what the tween dies with; empty handle: unbound
    Vector3 from, to;               // Value uses x; Rotate holds Euler degrees
    Vector3 turn;                   // Rotate: the angles to turn through, by the rotate mode
    std::function<float()> getter;  // Value: reads the start, when set
    std::function<void(float)> setter;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool bound() const { return target.handle().index != 0; }
};

}  // namespace sk
