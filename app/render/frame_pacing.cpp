/*
 * Turns frame rate settings into a swap interval and a wait, neither ever negative.
 */
#include "app/render/frame_pacing.h"

#include <algorithm>

namespace sk {

int SwapIntervalFor(int vSyncCount) {
    return std::max(0, vSyncCount);
}

double FrameWait(int targetFrameRate, double elapsed) {
    if (targetFrameRate < 1) {
        return 0;
    }
    // At 50 fps, 0.015 s spent leaves 0.005 s; a late frame waits 0.
    return std::max(0.0, 1.0 / targetFrameRate - elapsed);
}

}  // namespace sk
