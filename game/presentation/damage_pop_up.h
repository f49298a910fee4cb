// A damage number standing in the world over a character that was hit: it drifts up and
// sideways, swells, shrinks, fades out and then destroys its own object.
#pragma once

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

namespace skirmish {

class DamagePopUp : public sk::Component {
  public:
    // Drawing order given to the newest popup, so it is drawn over the older ones. Only grows.
    static int sortingOrder;

    sk::Ref<sk::Text> textMesh;  // found on this object or below it when the popup wakes
    float disseapearTime = 0;    // seconds left before the fade starts
    sk::Color textColor;
    sk::Vector3 moveVector;  // drift, units per second
    // Swelling lasts while more than half of this is left of disseapearTime.
    float DISAPPEAR_TIMER_MAX = 0.4f;

    void OnCreate() override;
    void OnFrame() override;

    void Setup(int damageAmount, bool isCriticalHit);

    static void Describe(sk::Schema<DamagePopUp>& s);
};

}  // namespace skirmish
