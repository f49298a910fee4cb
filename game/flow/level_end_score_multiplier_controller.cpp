/*
 * Swings this object's z rotation back and forth once a level is completed, and turns the angle at
 * which it is stopped into a score multiplier. StartTimer launches the swing routine, which moves
 * angle_ and refreshes the score preview on UIManager. ScoreMultiplier() reads angle_, ends the
 * swing through isStart, books and stores the score, scatters coins and asks for the next level.
 * Both routines spread over many frames, so what they share can change between their waits.
 */
#include "game/flow/level_end_score_multiplier_controller.h"

#include <cmath>

#include "engine/content/clone.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/flow/events.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_manager.h"

namespace skirmish {
namespace {

constexpr int kCoinsPerStep = 5;        // coins per step of the award multiplier
constexpr float kCoinInterval = 0.05f;  // seconds between two coins
constexpr float kAfterLastCoin = 1;     // seconds from the last coin to the next level
constexpr int kCoinSpread = 100;        // canvas units either way around the flow manager

// The zones, inner first: outside every one the multiplier is `outer`.
int Zone(float z, int outer) {
    // The zones lie on both sides of zero and their bounds are strict: 3 and 357 give outer + 3, 5
    // and 352 give outer + 2, 15 gives outer + 1, and 90 gives outer.
    if (z < 5 || z > 355) {
        return outer + 3;
    }
    if (z < 10 || z > 350) {
        return outer + 2;
    }
    if (z < 20 || z > 340) {
        return outer + 1;
    }
    return outer;
}

}  // namespace

void LevelEndScoreMultiplierController::OnCreate() {
    const sk::Vector3 authored = transform().localEulerAngles();
    // rest_ must be filled before setAngle, which writes its x and y back with every new z.
    rest_ = {authored.x, authored.y, 0};
    setAngle(authored.z);
}

void LevelEndScoreMultiplierController::OnEnabled() {
    Events::LevelCompletedEvent.Subscribe(this, &LevelEndScoreMultiplierController::StartTimer);
    Events::LevelStartedEvent.Subscribe(this, &LevelEndScoreMultiplierController::StopTimer);
}

void LevelEndScoreMultiplierController::OnDisabled() {
    Events::LevelCompletedEvent.Unsubscribe(this, &LevelEndScoreMultiplierController::StartTimer);
    Events::LevelStartedEvent.Unsubscribe(this, &LevelEndScoreMultiplierController::StopTimer);
}

void LevelEndScoreMultiplierController::setAngle(float degrees) {
    // fmod keeps the sign of its input, so a step below zero needs a full turn added: -4 becomes
    // 356, which the zone and swing tests can read.
    angle_ = std::fmod(degrees, 360.f);
    if (angle_ < 0) {
        angle_ += 360;
    }
    transform().setLocalEulerAngles({rest_.x, rest_.y, angle_});
}

int LevelEndScoreMultiplierController::PreviewMultiplier(float z) {
    return Zone(z, 2);
}

int LevelEndScoreMultiplierController::AwardMultiplier(float z) {
    return Zone(z, 1);
}

void LevelEndScoreMultiplierController::StartTimer() {
    // Set before the routine starts, because its loop tests the flag first and would end at once.
    isStart = true;
    StartRoutine(TimerStarted());
}

void LevelEndScoreMultiplierController::StopTimer() {
    isStart = false;
}

sk::TimedRoutine LevelEndScoreMultiplierController::TimerStarted() {
    while (isStart) {
        const float z = angle_;
        // Past 30 degrees on either side of zero the step turns round. With a at 4, the angle goes
        // from 28 to 32, then a becomes -4 and it returns to 28, passes zero to 356, and turns
        // again at 328.
        if ((30 < z && z < 180) || (180 < z && z < 330)) {
            a = -a;
        }
        setAngle(angle_ + a);
        MultiplierPreview(PreviewMultiplier(angle_));
        // The step is a fixed number of degrees per pass, so the length of this wait sets the
        // speed of the swing.
        co_await sk::RealSeconds(sk::Time::deltaTime());
    }
}

void LevelEndScoreMultiplierController::MultiplierPreview(int multiplier) {
    UIManager* flow = UIManager::Instance.get();
    if (flow && flow->finalScore) {
        flow->finalScore->setText(
            sk::FormatGeneral(flow->inGameScore * static_cast<float>(multiplier)));
    }
}

void LevelEndScoreMultiplierController::ScoreMultiplier() {
    // The multiplier is worked out here and passed by value, so later movement of the angle cannot
    // change the award.
    StartRoutine(ScoreMultiplier(AwardMultiplier(angle_)));
}

sk::TimedRoutine LevelEndScoreMultiplierController::ScoreMultiplier(int multiplier) {
    UIManager* flow = UIManager::Instance.get();
    if (!flow) {
        co_return;
    }
    StartRoutine(flow->ProtectScreen());
    // The swing loop ends when it next wakes, so it does not write a preview over the final score
    // set below.
    isStart = false;
    // Only the share beyond the first is added, on whole points: 12.5 with a multiplier of 4
    // passes 12 x 3 = 36, and a multiplier of 1 passes 0.
    flow->ScoreAdd(std::trunc(flow->inGameScore) * static_cast<float>(multiplier - 1));
    if (flow->finalScore) {
        flow->finalScore->setText(sk::FormatRounded(flow->inGameScore));
    }
    flow->score += flow->inGameScore;
    if (flow->hudScore) {
        flow->hudScore->setText(sk::FormatGeneral(flow->score));
    }
    // Cleared only after the total has taken it in. The total is stored before the first wait, so
    // it does not depend on the coins finishing.
    flow->inGameScore = 0;
    sk::SettingsStore::SetFloat(StoreKeys::kScore, flow->score);

    // The raw pointer may not outlive the waits below, so the loop holds a reference and tests it
    // for each coin.
    sk::Ref<UIManager> manager = flow;
    // A multiplier of 4 gives 20 coins over about one second. The wait runs even when no coin can
    // be made, so the pacing stays the same.
    for (int i = 0; i < kCoinsPerStep * multiplier; ++i) {
        if (manager && manager->_coinUIPrefab) {
            sk::SceneObject* coin = sk::Clone(*manager->_coinUIPrefab, &manager->transform());
            coin->transform().setLocalPosition(
                {static_cast<float>(sk::Random::Range(-kCoinSpread, kCoinSpread)),
                 static_cast<float>(sk::Random::Range(-kCoinSpread, kCoinSpread)), 0});
        }
        co_await sk::Seconds(kCoinInterval);
    }
    co_await sk::Seconds(kAfterLastCoin);
    // Looked up afresh, since the manager known at the start may be gone after the waits.
    if (UIManager* next = UIManager::Instance.get()) {
        next->NextLevel();
    }
}

void LevelEndScoreMultiplierController::Describe(sk::Schema<LevelEndScoreMultiplierController>& s) {
    s.Field("isStart", &LevelEndScoreMultiplierController::isStart);
    s.Field("a", &LevelEndScoreMultiplierController::a);
    s.Method("StartTimer", &LevelEndScoreMultiplierController::StartTimer);
    s.Method("StopTimer", &LevelEndScoreMultiplierController::StopTimer);
    // The cast picks the overload without parameters; the name alone would be ambiguous with the
    // routine that takes a multiplier.
    s.Method("ScoreMultiplier", static_cast<void (LevelEndScoreMultiplierController::*)()>(
                                    &LevelEndScoreMultiplierController::ScoreMultiplier));
}

}  // namespace skirmish
