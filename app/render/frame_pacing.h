// Keeping to the engine's frame rate settings (Time::targetFrameRate, Time::vSyncCount).
#pragma once

namespace sk {

// The swap interval for a vSyncCount: 0 swaps at once, n waits for n vertical blanks.
int SwapIntervalFor(int vSyncCount);
// Seconds still to wait after a frame that took `elapsed` seconds, to run at
// `targetFrameRate` frames per second; 0 when it is -1 (or any value < 1: no cap).
double FrameWait(int targetFrameRate, double elapsed);

}  // namespace sk
