/*
 * Holds an item's box collider off, waits briefly, then starts the jump and switches the collider
 * on. ThrowOutItem does what must happen at once; Hop does the rest as a routine of the item.
 */
#include "game/items/throw_out.h"

#include "engine/physics/box_collider.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace skirmish {
namespace {

sk::TimedRoutine Hop(sk::Ref<sk::Transform> item, sk::Ref<sk::BoxCollider> collider,
                     ThrowOut motion) {
    co_await sk::Seconds(ThrowOut::kWaitSeconds);
    // The item may have gone during the wait, so the Ref is tested before it is moved.
    sk::Transform* t = item.get();
    if (!t) {
        co_return;
    }
    sk::Tween::Jump(*t, t->position() + motion.offset, ThrowOut::kJumpPower, ThrowOut::kJumps,
                    ThrowOut::kJumpSeconds)
        .SetEase(sk::Ease::Linear);
    if (sk::BoxCollider* box = collider.get(); box && motion.colliderOnAtJump) {
        box->setEnabled(true);
    }
}

}  // namespace

void ThrowOutItem(sk::Component& item, ThrowOut motion) {
    sk::BoxCollider* collider = item.object().GetComponent<sk::BoxCollider>();
    if (collider && motion.colliderOffFirst) {
        collider->setEnabled(false);
    }
    item.StartRoutine(Hop(&item.transform(), collider, motion));
}

}  // namespace skirmish
