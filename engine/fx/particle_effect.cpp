/*
 * Keeps the play state of an effect: OnFrame advances a clock until the duration is reached, then
 * wraps it or finishes. Stop and a completed play both end in Finish, which applies the stop
 * action, while OnDisabled ends a play without it. Describe publishes the settings and the two
 * controls by name.
 */
#include "engine/fx/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

// Same slack as the scheduler's waits: ten 0.1 s frames end a 1 s play.
constexpr double kSlack = 1e-6;

}  // namespace

void Describe(EnumSchema<StopAction>& s) {
    s.Value("None", StopAction::None)
        .Value("Disable", StopAction::Disable)
        .Value("Destroy", StopAction::Destroy);
}

// A call during a running play changes nothing; it does not restart the clock.
void ParticleEffect::Play() {
    if (playing_) {
        return;
    }
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::Stop() {
    if (playing_) {
        Finish();
    }
}

void ParticleEffect::OnEnabled() {
    if (playOnEnabled) {
        Play();
    }
}

void ParticleEffect::OnDisabled() {
    // An inactive effect shows nothing; it starts afresh when it plays again.
    playing_ = false;
}

void ParticleEffect::OnFrame() {
    if (!playing_) {
        return;
    }
    time_ += Time::deltaTime();
    if (time_ + kSlack < duration) {
        return;
    }
    if (!loop) {
        // Drops the overshoot, so a finished play rests exactly on its duration.
        time_ = std::max(duration, 0.f);
        Finish();
    } else if (duration > 0) {
        // Keeps the overshoot so loops do not drift: with a duration of 1, a time of 1.25
        // continues at 0.25.
        time_ = std::fmod(time_, static_cast<double>(duration));
        // A time just short of the duration, accepted above through the slack, passes fmod
        // unchanged; without the reset the next frame would end the same loop again.
        if (time_ + kSlack >= duration) {
            time_ = 0;
        }
    } else {
        // fmod by zero would give NaN, so a duration of 0 or less restarts each frame.
        time_ = 0;
    }
}

void ParticleEffect::Finish() {
    // Cleared before the action, so a Stop that arrives while it runs finds nothing left to
    // finish.
    playing_ = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            object().SetActive(false);
            break;
        case StopAction::Destroy:
            engine().Destroy(&object());
            break;
    }
}

void ParticleEffect::Describe(Schema<ParticleEffect>& s) {
    s.Field("duration", &ParticleEffect::duration).Above(0);
    s.Field("loop", &ParticleEffect::loop);
    s.Field("playOnEnabled", &ParticleEffect::playOnEnabled);
    s.Field("stopAction", &ParticleEffect::stopAction);
    s.Method("Play", &ParticleEffect::Play);
    s.Method("Stop", &ParticleEffect::Stop);
}

}  // namespace sk
