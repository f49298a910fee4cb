// The engine's tween runner: a pool of tween records stepped once per frame in the Tweens slot
// with the frame's scaled delta. Records live in a deque so a callback that starts tweens never
// moves the record whose callback is running; killed records are freed only between steps.
// Once the pool has grown to the game's high-water mark a frame allocates nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/tween/internal/tween_record.h"
#include "engine/tween/tween.h"

namespace sk {

class TweenSystem final : public EngineService, public FrameService {
  public:
    explicit TweenSystem(Engine& engine);

    void Step() override;

    // A fresh live record, updated from the next step on.
    Tween Add(TweenKind kind, float duration, std::string_view what);
    // nullptr when the tween has ended, was killed or belongs to another engine.
    TweenRecord* Find(const Tween& tween);
    // With `complete`: the end value and OnComplete, unless the target is already gone.
    void Kill(TweenRecord& r, bool complete);
    int KillTarget(Handle target, bool complete);

    // Grows the pool to `tweens` records; never shrinks it.
    void Reserve(int tweens);
    void SetLogBehaviour(LogBehaviour behaviour) { log_ = behaviour; }
    // A bad argument of a tween call, reported in every log behaviour.
    static void Error(std::string_view what, std::string_view message);
    int activeCount() const;

  private:
    void Advance(TweenRecord& r, double dt);
    // False (and the record killed) when its target or its transform is gone.
    bool TargetAlive(TweenRecord& r);
    void Finish(TweenRecord& r);
    void Compact();

    std::deque<TweenRecord> records_;
    std::vector<uint32_t> free_;
    // Slots of the records not yet freed, in creation order (the update order). A slot leaves
    // this list exactly when it goes back to free_.
    std::vector<uint32_t> active_;
    LogBehaviour log_ = LogBehaviour::ErrorsOnly;
};

}  // namespace sk
