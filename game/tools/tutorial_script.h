// First-time hints. It follows the player's character and, the first time a box or an opponent
// comes within 1.8 units in a scene, shows the director's matching picture for 4 s and fades it
// out over 1 s. It also owns the pointing hand over the weapon buttons, which the inventory shows
// and the director hides once in the player's whole history.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace sk {
class Collider;
}

namespace skirmish {

class TutorialScript : public sk::Component {
  public:
    static constexpr float kHintRadius = 1.8f;     // world units around the player
    static constexpr float kPlayerSearchWait = 5;  // seconds between searches for the player
    static constexpr float kHintShownSeconds = 4;  // before the fade starts
    static constexpr float kHintFadeSeconds = 1;

    static inline sk::Ref<TutorialScript> instance;  // the last one created

    sk::Ref<sk::Transform> player;  // found by its tag; empty until then
    sk::LayerMask targetMask;       // layers searched for boxes and opponents
    bool totboxfinish = false;      // the box hint has been given in this scene
    bool totenemyfinish = false;    // the opponent hint has been given in this scene
    sk::Ref<sk::SceneObject> tutHand;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;      // follows the player
    void OnFixedStep() override;  // the hint check

    void TuthHandActivate();
    void TuthHandDeActivate();
    sk::TimedRoutine FindPlayer();
    sk::TimedRoutine TurnOffImageBox();
    sk::TimedRoutine TurnOffImageEnemy();

    static void Describe(sk::Schema<TutorialScript>& s);

  private:
    // Shows the picture for its time, then fades it (and its label) to alpha 0 and hides it.
    sk::TimedRoutine FadeHint(sk::Ref<sk::SceneObject> picture);

    std::vector<sk::Collider*> found_;  // reused by every query: no allocation per step
};

}  // namespace skirmish
