/*
 * Asks the flow manager for the setting on every call, so switching it takes effect with the next
 * request.
 */
#include "game/flow/vibration_gate.h"

#include "engine/device/vibration.h"
#include "game/flow/ui_manager.h"

namespace skirmish {

void VibrationGate::Vibrate(int64_t milliseconds) {
    const UIManager* flow = UIManager::Instance.get();
    if (flow && flow->isVibrationEnabled) {
        sk::Vibration::Vibrate(milliseconds);
    }
}

}  // namespace skirmish
