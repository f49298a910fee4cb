// A coin lying in the arena, most often one of the four a dying opponent drops. The player
// walking in scores it at once and the coin slides to the player for 0.2 s before it vanishes;
// an opponent walking in destroys it for nothing; bosses pass over it. Its collider comes on
// 0.25 s after its first frame.
#pragma once

#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/player/i_pickable.h"

namespace skirmish {

class MoneyScript : public sk::Component, public IPickable {
  public:
    static constexpr float kColliderDelay = 0.25f;  // seconds from the first frame
    static constexpr float kFlightSeconds = 0.2f;
    // The throw-out lands anywhere in this box around where it starts (x and z, world units).
    static constexpr float kScatterX = 0.55f;
    static constexpr float kScatterZ = 0.56f;

    int moneyEarnAmount = 10;

    void OnFirstFrame() override;
    void OnVolumeEnter(sk::Collider& other) override;

    void Picked() override {}
    void MoveBakAlittle() override;

    static void Describe(sk::Schema<MoneyScript>& s);

  private:
    sk::TimedRoutine SwitchColliderOn();
    sk::TimedRoutine FlyTo(sk::Ref<sk::Transform> goal, float duration);
};

}  // namespace skirmish
