/*
 * Advances a scaled and an unscaled clock once per frame, and lets a fixed clock catch up with the
 * scaled one in equal steps. BeginFrame comes first in a frame, since NextFixedStep measures
 * against the time it has just moved. The Time getters and setters work on the bound clock, so
 * Bind must precede them.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cassert>

namespace sk {
namespace {
// Borrowed, not owned: the clock has to outlive its binding.
Clock* bound = nullptr;
}

void Clock::BeginFrame(float realDelta) {
    realDelta = std::max(realDelta, 0.f);
    unscaledDeltaTime = realDelta;
    realtime += realDelta;
    // The cap applies after scaling: with the default settings a 0.5 s frame moves time by 1/3 s
    // but realtime by the full 0.5 s.
    deltaTime = std::min(realDelta * timeScale, maxFrameStep);
    time += deltaTime;
    ++frameCount;
}

// Takes one step per call, so the caller repeats it until false. With time at 0.05 and steps of
// 0.02, it stops at 0.04 and the remaining 0.01 s counts toward a later frame.
bool Clock::NextFixedStep() {
    // A small slack so that fifty 0.02 s steps fit into one second despite float steps.
    if (fixedTime + fixedDeltaTime > time + 1e-6) {
        return false;
    }
    fixedTime += fixedDeltaTime;
    return true;
}

void Time::Bind(Clock* clock) {
    bound = clock;
}

Clock& Time::clock() {
    assert(bound && "no engine is running");
    return *bound;
}

float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::time() {
    const Clock& c = clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().realtime);
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    clock().timeScale = std::max(scale, 0.f);
}
int64_t Time::frameCount() {
    return clock().frameCount;
}
int Time::targetFrameRate() {
    return clock().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    clock().targetFrameRate = fps;
}
int Time::vSyncCount() {
    return clock().vSyncCount;
}
void Time::setVSyncCount(int count) {
    clock().vSyncCount = std::clamp(count, 0, 4);
}

}  // namespace sk
