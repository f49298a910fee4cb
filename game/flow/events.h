// The hub of level notifications, for components that never reference each other. Listeners
// subscribe when enabled and unsubscribe when disabled; a raise calls them in subscription
// order, inside the raising call. Each slot carries its name, so a run's trace shows every raise.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/signal/signal.h"

namespace skirmish {

struct Events {
    static inline sk::Signal<> LevelCompletedEvent{"LevelCompletedEvent"};
    static inline sk::Signal<> StopConfettiesEvent{"StopConfettiesEvent"};
    static inline sk::Signal<> LevelStartedEvent{"LevelStartedEvent"};
    // World position of the money, amount.
    static inline sk::Signal<sk::Vector3, float> SpawnMoneyEvent{"SpawnMoneyEvent"};
    // Effect tag, position, scale.
    static inline sk::Signal<const std::string&, sk::Vector3, float> SpawnVFXForUIEvent{
        "SpawnVFXForUIEvent"};
};

}  // namespace skirmish
