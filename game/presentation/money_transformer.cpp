/*
 * Turns a money event into icons flying to the score label. SpawnMoney, subscribed only while the
 * component is enabled, clones the icons under the label and hands them to SendMoneys, which
 * launches them one by one. The score grows in the tween callbacks, so it lags behind the event:
 * the tenth icon sets off about 0.45 s after the first and lands about 0.4 s later.
 */
#include "game/presentation/money_transformer.h"

#include <utility>

#include "engine/camera/camera.h"
#include "engine/content/clone.h"
#include "engine/core/random.h"
#include "engine/device/sound.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "game/flow/vibration_gate.h"

namespace skirmish {
namespace {

constexpr float kSpread = 0.2f;     // world units the icons scatter around the money [>= 0]
constexpr float kFlight = 0.4f;     // seconds from the icon's place to the score label
constexpr float kInterval = 0.05f;  // seconds between two icons setting off
constexpr int kLandingBuzz = 5;     // milliseconds of vibration per landed icon

}  // namespace

void MoneyTransformer::OnCreate() {
    // Chosen once, so changing `isCoin` later has no effect on the icons.
    objectToSpawn = isCoin ? coin2D : money2D;
}

void MoneyTransformer::OnEnabled() {
    Events::SpawnMoneyEvent.Subscribe(this, &MoneyTransformer::SpawnMoney);
}

void MoneyTransformer::OnDisabled() {
    Events::SpawnMoneyEvent.Unsubscribe(this, &MoneyTransformer::SpawnMoney);
}

void MoneyTransformer::SpawnMoney(sk::Vector3 position, float moneyCount) {
    UIManager* flow = UIManager::Instance.get();
    const sk::ObjectTemplate* icon = objectToSpawn.get();
    // Checked before anything is cloned, so a missing label or template leaves no stray icons, and
    // that event adds nothing to the score.
    if (!flow || !flow->hudScore || !icon) {
        return;
    }
    sk::Transform& label = flow->hudScore->transform();
    const sk::Camera* camera = sk::Camera::main();
    std::vector<sk::Ref<sk::SceneObject>> moneys;
    moneys.reserve(kIcons);
    for (int i = 0; i < kIcons; ++i) {
        sk::Vector3 point = position;
        point.x += sk::Random::Range(-kSpread, kSpread);
        point.y += sk::Random::Range(-kSpread, kSpread);
        // Without a camera there is no screen to project to; the point stands for itself.
        const sk::Vector3 screen = camera ? camera->WorldToCanvasPoint(point) : point;
        sk::SceneObject* money = sk::Clone(*icon, screen, label.rotation(), &label);
        money->transform().setLocalScale(scaleOfCoinOrMoney);
        moneys.push_back(money);
    }
    StartRoutine(SendMoneys(std::move(moneys), moneyCount));
}

// Takes the list by value so that it lives in the routine across the waits; a reference would
// dangle once SpawnMoney has returned.
sk::TimedRoutine MoneyTransformer::SendMoneys(std::vector<sk::Ref<sk::SceneObject>> moneys,
                                              float moneyCount) {
    // An amount of 50 over ten icons gives 5 per landing.
    const float calculationOfCoins = moneyCount / static_cast<float>(moneys.size());
    for (const sk::Ref<sk::SceneObject>& money : moneys) {
        UIManager* flow = UIManager::Instance.get();
        if (money && flow && flow->hudScore) {
            sk::Transform& icon = money->transform();
            // The callback runs after this loop step is over, so it captures its own handle
            // instead of the loop's reference.
            sk::Ref<sk::SceneObject> landed = money;
            sk::Tween::Move(icon, flow->hudScore->transform().position(), kFlight)
                .SetEase(sk::Ease::InOutFlash)
                .OnComplete([landed, calculationOfCoins] {
                    // Looked up again at landing, because the manager may have gone during the
                    // flight.
                    if (UIManager* manager = UIManager::Instance.get()) {
                        manager->ScoreAdd(calculationOfCoins);
                    }
                    VibrationGate::Vibrate(kLandingBuzz);
                    sk::Sound::Play(sk::SoundCue::Coin);
                    if (landed) {
                        landed->SetActive(false);
                    }
                });
            // Shrinks to half the starting x scale on all three axes, so an icon with uneven scale
            // lands evenly scaled.
            const float half = 0.5f * icon.localScale().x;
            sk::Tween::Scale(icon, {half, half, half}, kFlight);
        }
        co_await sk::Seconds(kInterval);
    }
}

void MoneyTransformer::Describe(sk::Schema<MoneyTransformer>& s) {
    s.Field("money2D", &MoneyTransformer::money2D);
    s.Field("coin2D", &MoneyTransformer::coin2D);
    s.Field("scaleOfCoinOrMoney", &MoneyTransformer::scaleOfCoinOrMoney);
    s.Field("isCoin", &MoneyTransformer::isCoin);
}

}  // namespace skirmish
