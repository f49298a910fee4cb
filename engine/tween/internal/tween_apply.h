// What each kind of tween does to its target.
#pragma once

#include "engine/tween/internal/tween_record.h"

namespace sk {

// Reads the start value from the transform, which is alive.
void Begin(TweenRecord& r);
// Sets the target to eased progress p of the play (0 start, 1 end; exactly `to` at 1).
void Apply(TweenRecord& r, float p);

}  // namespace sk
