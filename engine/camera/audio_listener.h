// Where the game is heard from: on the main camera. Nothing plays sound yet; the component is
// its enabled flag, which the sound setting switches.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class AudioListener : public Component {
  public:
    static void Describe(Schema<AudioListener>&) {}
};

}  // namespace sk
