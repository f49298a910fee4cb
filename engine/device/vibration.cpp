/*
 * Checks a requested duration and raises it on one shared signal, whose listeners receive an int.
 */
#include "engine/device/vibration.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace sk {

void Vibration::Vibrate(int64_t milliseconds) {
    if (milliseconds < 0) {
        Log::Warning("Vibration.Vibrate: a duration must be >= 0 ms, got " +
                     std::to_string(milliseconds) + "; nothing sent");
        return;
    }
    // Capped before the narrowing cast, which would otherwise change the value: 3000000000 goes
    // out as 2147483647. Zero passes through unchanged.
    const int64_t capped = std::min<int64_t>(milliseconds, std::numeric_limits<int>::max());
    Requests().Raise(static_cast<int>(capped));
}

Signal<int>& Vibration::Requests() {
    static Signal<int> sink("Vibration");
    return sink;
}

}  // namespace sk
