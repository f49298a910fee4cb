/*
 * Puts the object at the target's position plus offset; an empty target leaves it in place.
 */
#include "engine/scene/follow.h"

namespace sk {

void Follow::OnLateFrame() {
    if (Transform* t = target.get()) {
        transform().setPosition(t->position() + offset);
    }
}

void Follow::Describe(Schema<Follow>& s) {
    s.Field("target", &Follow::target);
    s.Field("offset", &Follow::offset);
}

}  // namespace sk
