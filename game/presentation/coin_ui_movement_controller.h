// One coin icon of a shower: it grows in, flies to the centre of the score display, makes a
// splash on the score label and is gone 0.75 s after it appeared.
#pragma once

#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace skirmish {

class CoinUIMovementController : public sk::Component {
  public:
    void OnFirstFrame() override;

    sk::TimedRoutine Fly();

    static void Describe(sk::Schema<CoinUIMovementController>& s);
};

}  // namespace skirmish
