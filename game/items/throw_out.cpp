#include "game/items/throw_out.h"

#include "engine/tween/tween.h"

namespace skirmish {

sk::TimedRoutine ThrowOut::Hop(sk::Ref<sk::Transform> item, sk::Vector3 offset,
                               sk::Ref<sk::BoxCollider> collider) {
    co_await sk::Seconds(kWait);
    if (sk::Transform* moved = item.get()) {
        sk::Tween::Jump(*moved, moved->position() + offset, kHopHeight, kHops, kDuration, false)
            .SetEase(sk::Ease::Linear);
    }
    if (sk::BoxCollider* volume = collider.get()) {
        volume->setEnabled(true);
    }
}

}  // namespace skirmish
