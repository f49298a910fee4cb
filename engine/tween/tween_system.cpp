#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/internal/tween_apply.h"

namespace sk {
namespace {

// Frame deltas are floats summed in double: a play due within this many seconds ends in this
// frame, not one frame late (fifty steps of 0.02f fall 2e-8 short of one second).
constexpr double kEndTolerance = 1e-6;

// Process-wide, so a handle kept from one engine never finds a tween of the next.
uint64_t nextId = 1;

// The start value is read at the first update, not when the tween is made.
void BeginOnce(TweenRecord& r) {
    if (!r.started) {
        r.started = true;
        Begin(r);
    }
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) {
    engine.SetService(ServiceSlot::Tweens, this);
}

Tween TweenSystem::Add(TweenKind kind, float duration, std::string_view what) {
    if (!(duration >= 0)) {
        Error(what, "duration must be a number of seconds >= 0; using 0");
        duration = 0;
    }
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    TweenRecord& r = records_[slot];
    r.id = nextId++;
    r.alive = true;
    r.kind = kind;
    r.duration = duration;
    active_.push_back(slot);
    return Tween(slot, r.id);
}

TweenRecord* TweenSystem::Find(const Tween& tween) {
    if (tween.id_ == 0 || tween.slot_ >= records_.size()) {
        return nullptr;
    }
    TweenRecord& r = records_[tween.slot_];
    return r.id == tween.id_ && r.alive ? &r : nullptr;
}

void TweenSystem::Step() {
    // Only here do killed records go back to the pool: no callback can be running now.
    Compact();
    const double dt = Time::deltaTime();
    // Tweens started by callbacks below join the list past `count`: they begin next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.alive) {
            Advance(r, dt);
        }
    }
}

void TweenSystem::Advance(TweenRecord& r, double dt) {
    if (!TargetAlive(r)) {
        return;
    }
    BeginOnce(r);
    r.elapsed += dt;
    bool last = false;
    int64_t play = r.loopsDone;  // the play whose value this update shows
    double t = 0;
    if (r.duration <= 0) {
        // A zero-length play ends in the update that starts it.
        ++r.loopsDone;
        r.elapsed = 0;
        last = r.loops != -1 && r.loopsDone >= r.loops;
        t = 1;
    } else if (r.elapsed >= r.duration - kEndTolerance) {
        const auto plays =
            static_cast<int64_t>(std::floor((r.elapsed + kEndTolerance) / r.duration));
        if (r.loops != -1 && r.loopsDone + plays >= r.loops) {
            last = true;
            play = r.loops - 1;
            t = 1;
        } else {
            r.loopsDone += plays;
            r.elapsed = std::max(0.0, r.elapsed - static_cast<double>(plays) * r.duration);
            play = r.loopsDone;
            t = r.elapsed / r.duration;
        }
    } else {
        t = r.elapsed / r.duration;
    }
    if (r.loopType == LoopType::Yoyo && play % 2 == 1) {
        t = 1 - t;
    }
    // The ends bypass the curve so they land exactly.
    const float p = t >= 1 ? 1.f : t <= 0 ? 0.f : Evaluate(r.ease, static_cast<float>(t), r.shape);
    Apply(r, p);
    if (r.alive && r.onUpdate) {
        r.onUpdate();
    }
    if (last && r.alive) {
        Finish(r);
    }
}

bool TweenSystem::TargetAlive(TweenRecord& r) {
    const bool targetAlive = !r.bound() || r.target;
    if (targetAlive && (r.kind == TweenKind::Value || r.transform)) {
        return true;
    }
    r.alive = false;
    if (log_ == LogBehaviour::Verbose) {
        Log::Info("a tween died with its target");
    }
    return false;
}

void TweenSystem::Finish(TweenRecord& r) {
    // Dead before the callback, so a Kill or IsActive inside it sees the tween as over.
    r.alive = false;
    if (r.onComplete) {
        r.onComplete();
    }
}

void TweenSystem::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) {
        return;
    }
    if (!complete || !TargetAlive(r)) {
        r.alive = false;
        return;
    }
    BeginOnce(r);
    const int64_t lastPlay = r.loops == -1 ? r.loopsDone : r.loops - 1;
    r.alive = false;
    // No OnUpdate: a Kill from inside OnUpdate would call itself again.
    Apply(r, r.loopType == LoopType::Yoyo && lastPlay % 2 == 1 ? 0.f : 1.f);
    if (r.onComplete) {
        r.onComplete();
    }
}

int TweenSystem::KillTarget(Handle target, bool complete) {
    int killed = 0;
    const size_t count = active_.size();  // not the tweens that OnComplete starts
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.alive && r.target.handle() == target) {
            Kill(r, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::Compact() {
    std::erase_if(active_, [this](uint32_t slot) {
        TweenRecord& r = records_[slot];
        if (r.alive) {
            return false;
        }
        r = TweenRecord{};
        free_.push_back(slot);
        return true;
    });
}

void TweenSystem::Reserve(int tweens) {
    const auto wanted = static_cast<size_t>(std::max(tweens, 0));
    active_.reserve(wanted);
    free_.reserve(wanted);
    while (records_.size() < wanted) {
        free_.push_back(static_cast<uint32_t>(records_.size()));
        records_.emplace_back();
    }
}

void TweenSystem::Error(std::string_view what, std::string_view message) {
    Log::Warning("Tween." + std::string(what) + ": " + std::string(message));
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                          [this](uint32_t slot) { return records_[slot].alive; }));
}

}  // namespace sk
