/*
 * Lets a method called by name re-enable a shooting component found on the object or its
 * ancestors.
 */
#include "game/enemies/anmaiton_event_controller.h"

#include "engine/scene/scene_object.h"
#include "game/enemies/enemy_shooting.h"

namespace skirmish {

void AnmaitonEventController::StartShotingAgain() {
    // Without such a component the call does nothing.
    if (EnemyShooting* shooting = object().GetComponentInParent<EnemyShooting>()) {
        shooting->setEnabled(true);
    }
}

void AnmaitonEventController::Describe(sk::Schema<AnmaitonEventController>& s) {
    s.Method("StartShotingAgain", &AnmaitonEventController::StartShotingAgain);
}

}  // namespace skirmish
