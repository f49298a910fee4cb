// Where the game is heard from: on the main camera. Sound requests (engine/device/sound.h) are
// heard only while it is active and enabled; the sound setting switches it.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class AudioListener : public Component {
  public:
    static void Describe(Schema<AudioListener>&) {}
};

}  // namespace sk
