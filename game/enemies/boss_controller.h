// Marks an opponent as the level's boss; it has no fields and no behaviour of its own.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class BossController : public sk::Component {
  public:
    static void Describe(sk::Schema<BossController>&) {}
};

}  // namespace skirmish
