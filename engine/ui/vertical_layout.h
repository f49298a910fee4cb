// Stacks the active children of a widget from its top edge down, each keeping its own height:
// a list that grows as items join (a comment feed). Children are placed every OnLateFrame.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class VerticalLayout : public Component {
  public:
    float spacing = 0;  // canvas units between two children

    void OnLateFrame() override;

    static void Describe(Schema<VerticalLayout>& s);
};

}  // namespace sk
