// On the level-completed and level-failed screens. The level steps shrink the children of the
// screen's panel to nothing when the player leaves it and never hide the screen; this puts
// them back each time the screen is shown, and hides the screen once its panel has shrunk
// away, so whatever else it holds (the leaderboard board) goes with it.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

class EndScreen : public sk::Component {
  public:
    sk::Ref<sk::SceneObject> panel;  // its children come back at full size on each showing
    // Their children go back to nothing on each showing, to be grown again (the leaderboard).
    std::vector<sk::Ref<sk::SceneObject>> startsShrunk;

    void OnEnabled() override;
    void OnFrame() override;

    static void Describe(sk::Schema<EndScreen>& s);

  private:
    bool PanelShrunkAway() const;
};

}  // namespace skirmish
