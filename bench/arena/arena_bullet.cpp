/*
 * Moves a bullet in a straight level line, restarts it at random when its lifetime is up, and adds
 * each volume entry and exit to the shared tally.
 */
#include "bench/arena/arena_bullet.h"

#include <cmath>
#include <numbers>

#include "bench/arena/arena_layers.h"
#include "bench/arena/arena_tally.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace sk::arena {

void ArenaBullet::OnCreate() {
    tally_ = &engine().Service<ArenaTally>();
    Restart();
}

void ArenaBullet::OnFixedStep() {
    // From age 0 with lifeSteps 250, it moves on 249 steps and restarts on the 250th without
    // moving; a preset age of 100 brings the first restart at step 150.
    if (++age >= lifeSteps) {
        Restart();
        age = 0;
        return;
    }
    transform().setPosition(transform().position() + velocity_ * Time::deltaTime());
}

void ArenaBullet::OnVolumeEnter(Collider&) {
    ++tally_->counts.notices;
}

void ArenaBullet::OnVolumeExit(Collider&) {
    ++tally_->counts.notices;
}

void ArenaBullet::Restart() {
    const float angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    // The cosine and sine give a direction of length 1, so the velocity's length is exactly the
    // speed setting.
    velocity_ = Vector3{std::cos(angle), 0, std::sin(angle)} * speed;
    transform().setPosition(
        {Random::Range(-kArenaHalf, kArenaHalf), height, Random::Range(-kArenaHalf, kArenaHalf)});
}

}  // namespace sk::arena
