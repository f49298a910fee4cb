#include "engine/ui/button.h"

namespace sk {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    onClick.Raise();
    return true;
}

void Button::Describe(Schema<Button>& s) {
    s.Field("interactable", &Button::interactable);
    s.Field("onClick", &Button::onClick);
}

}  // namespace sk
