/*
 * Runs a coin from drop to pickup. The first frame starts a routine that switches the box collider
 * on after a delay; from then on OnVolumeEnter decides by the tag of whoever walks in. For the
 * player it switches the collider off, adds the score, plays the sound and starts FlyTo, which
 * ends by switching the coin off. An opponent's touch destroys the coin at once.
 */
#include "game/items/money_script.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/sound.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/flow/ui_manager.h"
#include "game/items/throw_out.h"
#include "game/tag_manager.h"

namespace skirmish {

void MoneyScript::OnFirstFrame() {
    StartRoutine(SwitchColliderOn());
}

sk::TimedRoutine MoneyScript::SwitchColliderOn() {
    co_await sk::Seconds(kColliderDelay);
    if (auto* box = object().GetComponent<sk::BoxCollider>()) {
        box->setEnabled(true);
    }
}

void MoneyScript::OnVolumeEnter(sk::Collider& other) {
    sk::SceneObject& fighter = other.object();
    if (fighter.CompareTag(TagManager::PLAYER_TAG)) {
        // Off first: a second touch during the slide cannot score again.
        if (auto* box = object().GetComponent<sk::BoxCollider>()) {
            box->setEnabled(false);
        }
        // Without a UIManager nothing is scored, but the sound and the slide still run.
        if (UIManager* flow = UIManager::Instance.get()) {
            flow->ScoreAdd(static_cast<float>(moneyEarnAmount));
        }
        sk::Sound::Play(sk::SoundCue::Pickup);
        StartRoutine(FlyTo(&fighter.transform(), kFlightSeconds));
    } else if (fighter.CompareTag(TagManager::ENEMY_TAG)) {
        engine().Destroy(&object());
    }
}

// A coin still hopping from its drop stops hopping: the slide alone places it.
sk::TimedRoutine MoneyScript::FlyTo(sk::Ref<sk::Transform> goal, float duration) {
    sk::Tween::Kill(transform());
    // The start is fixed while the goal is read anew each frame, so the coin follows a moving
    // player: at 0.1 s of 0.2 it is halfway to where the player is now. If the goal is gone, the
    // coin waits out the time where it is.
    const sk::Vector3 start = transform().position();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += sk::Time::deltaTime();
        if (const sk::Transform* to = goal.get()) {
            const float t = std::clamp(elapsed / duration, 0.f, 1.f);
            transform().setPosition(start + (to->position() - start) * t);
        }
        co_await sk::NextFrame();
    }
    object().SetActive(false);
}

void MoneyScript::MoveBakAlittle() {
    // The y offset is 0, so the coin lands at the height it started from.
    const sk::Vector3 offset{sk::Random::Range(-kScatterX, kScatterX), 0,
                             sk::Random::Range(-kScatterZ, kScatterZ)};
    ThrowOutItem(*this, {offset, true, true});
}

void MoneyScript::Describe(sk::Schema<MoneyScript>& s) {
    s.Field("moneyEarnAmount", &MoneyScript::moneyEarnAmount);

    s.Method("MoveBakAlittle", &MoneyScript::MoveBakAlittle);
}

}  // namespace skirmish
