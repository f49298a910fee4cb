/*
 * Runs the coin's whole life as one routine: growth from 0 to 0.2 s, flight until 0.7 s, then
 * sound and splash. Without a UIManager or a score centre the coin stays where it is, but the
 * sound and the destruction still follow.
 */
#include "game/presentation/coin_ui_movement_controller.h"

#include "engine/device/sound.h"
#include "engine/scene/engine.h"
#include "engine/ui/text.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "game/presentation/helper.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr float kGrow = 0.2f;       // seconds
constexpr float kFlight = 0.5f;     // seconds
constexpr float kLifetime = 0.55f;  // seconds from setting off to being destroyed
constexpr float kSplashScale = 100;

}  // namespace

void CoinUIMovementController::OnFirstFrame() {
    StartRoutine(Fly());
}

sk::TimedRoutine CoinUIMovementController::Fly() {
    sk::Ref<sk::SceneObject> self = &object();
    StartRoutine(Helper::ScaleChanger(self, sk::Vector3::zero(), sk::Vector3::one(), kGrow));
    co_await sk::Seconds(kGrow);
    if (UIManager* flow = UIManager::Instance.get(); flow && flow->scoreHudCenter) {
        StartRoutine(
            Helper::MovetoPoint(self, flow->scoreHudCenter->transform().position(), kFlight));
    }
    // Scheduled before the flight is waited out, which leaves 0.55 - 0.5 = 0.05 s after arrival.
    // `kLifetime` must stay above `kFlight` so that the object outlives the landing.
    engine().Destroy(&object(), kLifetime);
    co_await sk::Seconds(kFlight);
    sk::Sound::Play(sk::SoundCue::Coin);
    // Looked up again because the manager may have gone during the wait.
    UIManager* flow = UIManager::Instance.get();
    if (flow && flow->hudScore && Events::SpawnVFXForUIEvent.listenerCount() > 0) {
        Events::SpawnVFXForUIEvent.Raise(TagManager::COIN_SPLASH_VFX,
                                         flow->hudScore->transform().position(), kSplashScale);
    }
}

void CoinUIMovementController::Describe(sk::Schema<CoinUIMovementController>& /*s*/) {}

}  // namespace skirmish
