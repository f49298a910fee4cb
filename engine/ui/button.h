// A pressable widget. Its click runs the calls bound in content and the listeners added by
// code, in the order they were added.
#pragma once

#include "engine/content/event_binding.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class Button : public Component {
  public:
    bool interactable = true;
    EventBinding onClick;

    // A press: runs the click listeners only if the button is interactable and it is active
    // and enabled, with the button sound when anything is bound. Returns whether they ran.
    bool Click();

    static void Describe(Schema<Button>& s);
};

}  // namespace sk
