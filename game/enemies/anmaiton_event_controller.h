// On an opponent's model, where its clips' events arrive: one of them switches firing back on.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class AnmaitonEventController : public sk::Component {
  public:
    // Switches on the first EnemyShooting on this object or above.
    void StartShotingAgain();

    static void Describe(sk::Schema<AnmaitonEventController>& s);
};

}  // namespace skirmish
