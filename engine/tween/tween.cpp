/*
 * Creates tweens and edits them through their handles; the runner's step does the moving later.
 * The factories check arguments, take a record from the runner and fill it in, without reading the
 * target's start value. Calls on a handle look the record up afresh and do nothing when it is not
 * found. A record pointer is used within the call and not kept, because a finished slot is reset
 * and reused.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"

namespace sk {
namespace {

TweenSystem& System() {
    return Engine::Current().Service<TweenSystem>();
}

// Asks HasCurrent first, so a handle used after its engine has gone gets nullptr here; System() is
// for the calls that need a runner.
TweenSystem* ExistingSystem() {
    return Engine::HasCurrent() ? Engine::Current().FindService<TweenSystem>() : nullptr;
}

TweenRecord* Resolve(const Tween& tween) {
    TweenSystem* s = ExistingSystem();
    return s ? s->Find(tween) : nullptr;
}

// A new tween of `target` toward `end`; `record` is valid until the next tween call.
Tween Make(TweenKind kind, Transform& target, Vector3 end, float duration, std::string_view what,
           TweenRecord*& record) {
    TweenSystem& s = System();
    const Tween tween = s.Add(kind, duration, what);
    // Not null: Add has just made this id live, so the factories use the record without a check.
    record = s.Find(tween);
    record->transform = &target;
    // What is moved and what the tween dies with are two Refs: SetTarget replaces only this one,
    // and the runner still ends the tween when the transform goes.
    record->target = Ref<Object>(&target);
    record->to = end;
    return tween;
}

}  // namespace

Tween Tween::Move(Transform& target, Vector3 end, float duration, bool snapping) {
    TweenRecord* r = nullptr;
    const Tween tween = Make(TweenKind::Move, target, end, duration, "Move", r);
    r->snapping = snapping;
    return tween;
}

Tween Tween::Scale(Transform& target, Vector3 end, float duration) {
    TweenRecord* r = nullptr;
    return Make(TweenKind::Scale, target, end, duration, "Scale", r);
}

Tween Tween::Rotate(Transform& target, Vector3 endEuler, float duration, RotateMode mode) {
    TweenRecord* r = nullptr;
    const Tween tween = Make(TweenKind::Rotate, target, endEuler, duration, "Rotate", r);
    r->rotateMode = mode;
    return tween;
}

Tween Tween::Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration,
                  bool snapping) {
    if (numJumps < 1) {
        TweenSystem::Error("Jump", "numJumps must be at least 1; using 1");
        numJumps = 1;
    }
    // Hop multiplies the power by a phase that is 0 at each landing, and infinity times 0 is NaN,
    // which would end up in the position's y.
    if (!std::isfinite(jumpPower)) {
        TweenSystem::Error("Jump", "jumpPower must be a finite number; using 0");
        jumpPower = 0;
    }
    TweenRecord* r = nullptr;
    const Tween tween = Make(TweenKind::Jump, target, end, duration, "Jump", r);
    r->jumpPower = jumpPower;
    r->numJumps = numJumps;
    r->snapping = snapping;
    return tween;
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    // Apply calls the setter unchecked, and calling an empty std::function throws. The empty
    // handle returned has id 0, so calls chained on it do nothing.
    if (!setter) {
        TweenSystem::Error("Value", "a value tween needs a setter; none started");
        return {};
    }
    TweenSystem& s = System();
    const Tween tween = s.Add(TweenKind::Value, duration, "Value");
    TweenRecord* r = s.Find(tween);
    r->from.x = from;
    r->to.x = to;
    r->setter = std::move(setter);
    return tween;
}

Tween Tween::Value(std::function<float()> getter, float to, float duration,
                   std::function<void(float)> setter) {
    if (!getter) {
        TweenSystem::Error("Value", "a value tween from a getter needs one; none started");
        return {};
    }
    // The 0 is overwritten from the getter at the first update. With an empty setter no tween
    // exists, and the getter is dropped.
    const Tween tween = Value(0, to, duration, std::move(setter));
    if (TweenRecord* r = Resolve(tween)) {
        r->getter = std::move(getter);
    }
    return tween;
}

void Tween::Init(bool /*recycleAllByDefault*/, bool /*useSafeMode*/, LogBehaviour logBehaviour,
                 int tweensCapacity, int sequencesCapacity) {
    System().SetLogBehaviour(logBehaviour);
    SetCapacity(tweensCapacity, sequencesCapacity);
}

void Tween::SetCapacity(int tweensCapacity, int sequencesCapacity) {
    if (tweensCapacity < 0 || sequencesCapacity < 0) {
        TweenSystem::Error("SetCapacity", "capacities must be >= 0; nothing reserved");
        return;
    }
    System().Reserve(tweensCapacity);
}

// Matches the bound target's handle, so after SetTarget a tween is found under the new object, not
// its transform.
int Tween::Kill(const Object& target, bool complete) {
    TweenSystem* s = ExistingSystem();
    return s ? s->KillTarget(target.handle(), complete) : 0;
}

int Tween::ActiveCount() {
    TweenSystem* s = ExistingSystem();
    return s ? s->activeCount() : 0;
}

Tween& Tween::SetEase(Ease ease, EaseShape shape) {
    if (TweenRecord* r = Resolve(*this)) {
        r->ease = ease;
        r->shape = shape;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < -1) {
        TweenSystem::Error("SetLoops", "loops must be -1 (no end) or >= 0; playing once");
        loops = 1;
    }
    if (TweenRecord* r = Resolve(*this)) {
        // The last play's index is loops - 1, so a stored 0 would give play -1.
        r->loops = loops == 0 ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (TweenRecord* r = Resolve(*this)) {
        r->target = Ref<Object>(&target);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Resolve(*this)) {
        r->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Resolve(*this)) {
        r->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = Resolve(*this)) {
        ExistingSystem()->Kill(*r, complete);
    }
}

bool Tween::IsActive() const {
    return Resolve(*this) != nullptr;
}

}  // namespace sk
