// The bootstrap: fixes the frame pacing, seeds the shared random generator and switches logging
// off. It lives in the start-up scene and survives every scene change; a copy that arrives with
// a later scene removes itself, after re-seeding and silencing logging like the first.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class GameManager : public sk::Component {
  public:
    static inline sk::Ref<GameManager> Instance;

    void OnCreate() override;

    static void Describe(sk::Schema<GameManager>&) {}
};

}  // namespace skirmish
