// Marks the tester panel's menu: the object the level chooser shows in place of its opener.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace skirmish {

class DebugMenu : public sk::Component {
  public:
    static void Describe(sk::Schema<DebugMenu>&) {}
};

}  // namespace skirmish
