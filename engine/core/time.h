// The engine's clocks. The frame loop owns one Clock and feeds it; game code reads it through
// the static Time facade, which reads the fixed clock while a fixed step runs.
#pragma once

#include <cstdint>

namespace sk {

struct Clock {
    // Settings
    float timeScale = 1.f;         // [>= 0]; 0 stands scaled time still
    float fixedDeltaTime = 0.02f;  // seconds of scaled time per fixed step
    float maxFrameStep = 1.f / 3;  // cap on one frame's scaled time, seconds
    int targetFrameRate = -1;      // frames per second the window aims for; -1: as fast as vsync
    int vSyncCount = 1;            // 0: off, 1: every vertical blank

    // Per frame, written by the frame loop
    double time = 0;       // scaled seconds since start
    double realtime = 0;   // unscaled seconds since start
    double fixedTime = 0;  // scaled seconds of fixed steps run so far
    float deltaTime = 0;   // this frame's scaled seconds
    float unscaledDeltaTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;

    // Advances by one frame of `realDelta` seconds.
    void BeginFrame(float realDelta);
    // True (and advances the fixed clock) while another fixed step fits before `time`.
    bool NextFixedStep();
};

class Time {
  public:
    static float deltaTime();  // fixedDeltaTime inside a fixed step
    static float unscaledDeltaTime();
    static float time();  // the fixed clock inside a fixed step
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static int64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);

    // The clock the facade reads; set by the engine for its lifetime.
    static void Bind(Clock* clock);
    static Clock& clock();
};

}  // namespace sk
