/*
 * Switches one confetti object on when LevelCompletedEvent is raised and off when
 * StopConfettiesEvent is, listening only while the component is enabled.
 */
#include "game/flow/ui_camera_controller.h"

#include "game/flow/events.h"

namespace skirmish {

void UICameraController::OnEnabled() {
    Events::LevelCompletedEvent.Subscribe(this, &UICameraController::EnableConfetties);
    Events::StopConfettiesEvent.Subscribe(this, &UICameraController::DisableConfetties);
}

// Must undo OnEnabled pair for pair: a subscription left behind would still call into this
// component while it is disabled.
void UICameraController::OnDisabled() {
    Events::LevelCompletedEvent.Unsubscribe(this, &UICameraController::EnableConfetties);
    Events::StopConfettiesEvent.Unsubscribe(this, &UICameraController::DisableConfetties);
}

void UICameraController::EnableConfetties() {
    if (_particleConfetiEffect) {
        _particleConfetiEffect->SetActive(true);
    }
}

void UICameraController::DisableConfetties() {
    if (_particleConfetiEffect) {
        _particleConfetiEffect->SetActive(false);
    }
}

void UICameraController::Describe(sk::Schema<UICameraController>& s) {
    s.Field("_particleConfetiEffect", &UICameraController::_particleConfetiEffect);
}

}  // namespace skirmish
