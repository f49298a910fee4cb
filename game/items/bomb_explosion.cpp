#include "game/items/bomb_explosion.h"

#include <string>

#include "engine/content/clone.h"
#include "engine/core/time.h"
#include "engine/device/sound.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "game/flow/ui_second_manager.h"
#include "game/items/throw_out.h"
#include "game/player/i_damagable.h"

namespace skirmish {
namespace {

constexpr float kCountStepSeconds = 1;
constexpr int kModelIndex = 0;  // the bomb's visible model

}  // namespace

void BombExplosion::OnFirstFrame() {
    StartRoutine(CountFor3());
}

void BombExplosion::MoveBakAlittle() {
    ThrowOutItem(*this, {ThrowOut::kOffset, false, false});
}

// The next step starts inside this one, so its first frame is this frame: no gap between steps.
sk::TimedRoutine BombExplosion::CountFor3() {
    float elapsed = 0;
    while (elapsed < kCountStepSeconds) {
        elapsed += sk::Time::deltaTime();
        co_await sk::NextFrame();
    }
    if (counter <= 0) {
        Explode();
        co_return;
    }
    --counter;
    if (count_back_3_to_1) {
        count_back_3_to_1->setText(std::to_string(counter));
    }
    StartRoutine(CountFor3());
}

void BombExplosion::Explode() {
    if (sk::Transform* model = transform().GetChild(kModelIndex)) {
        model->object().SetActive(false);
    }
    if (count_back_3_to_1) {
        count_back_3_to_1->object().SetActive(false);
    }
    if (particleBomb) {
        sk::Clone(*particleBomb, transform().position(), sk::Quaternion{});
    }
    sk::Sound::Play(sk::SoundCue::Explosion);
    if (UISecondManager* director = UISecondManager::instance.get()) {
        director->ShakeCamera();
    }
    DamagaeAround();
}

// Each collider counts on its own: a receiver with two colliders on the mask is hit twice, and a
// collider on a child without a receiver is passed over.
void BombExplosion::DamagaeAround() {
    sk::Physics::OverlapSphere(transform().position(), effectRange, targetMask, inRange_);
    for (sk::Collider* collider : inRange_) {
        if (IDamagable* receiver = collider->object().GetComponent<IDamagable>()) {
            receiver->Damage(damageAmount);
        }
    }
}

void BombExplosion::Describe(sk::Schema<BombExplosion>& s) {
    s.Field("count_back_3_to_1", &BombExplosion::count_back_3_to_1);
    s.Field("particleBomb", &BombExplosion::particleBomb);
    s.Field("targetMask", &BombExplosion::targetMask);
    s.Field("damageAmount", &BombExplosion::damageAmount);
    s.Field("effectRange", &BombExplosion::effectRange).Min(0);

    s.Method("DamagaeAround", &BombExplosion::DamagaeAround);
}

}  // namespace skirmish
