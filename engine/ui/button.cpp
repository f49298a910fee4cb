#include "engine/ui/button.h"

#include "engine/device/sound.h"

namespace sk {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    if (onClick.size() > 0) {  // a blocker with nothing bound (the protect panel) stays quiet
        Sound::Play(SoundCue::Button);
    }
    onClick.Raise();
    return true;
}

void Button::Describe(Schema<Button>& s) {
    s.Field("interactable", &Button::interactable);
    s.Field("onClick", &Button::onClick);
}

}  // namespace sk
