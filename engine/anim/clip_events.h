// Clip events: which ones a step of normalised time passes, and delivering one to the
// components of an object through the MethodTable.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_graph.h"

namespace sk {

class SceneObject;

// Calls fn(event) for each event of `state` whose time lies in [from, to) of normalised time,
// in time order, every loop of a looping state once; stops early when fn returns false.
template <class Fn>
void ForEachPassedEvent(const AnimatorState& state, double from, double to, Fn&& fn) {
    if (to <= from || state.events.empty()) {
        return;
    }
    // A looping clip repeats its events each loop; the loop before `from`'s holds an event at
    // 1.0 that lands exactly on `from` (never before the first loop).
    const double first = state.loop ? std::max(std::floor(from) - 1, 0.0) : 0;
    const double last = state.loop ? std::floor(to) : 0;
    for (double loop = first; loop <= last; ++loop) {
        for (const ClipEvent& e : state.events) {
            const double at = loop + e.time;
            if (at >= from && at < to && !fn(e)) {
                return;
            }
        }
    }
}

// Calls the event's method on every component of `object` that has one of that name, in
// component order. An int argument reaches a float method as a float; a method without an
// argument takes any event. Warns when no component can take the event.
void SendClipEvent(SceneObject& object, const ClipEvent& event);

}  // namespace sk
