/*
 * Applies engine-wide settings on creation and uses Instance to let the first object outlive scene
 * loads while a later one destroys itself; the settings sit outside that branch, so both apply
 * them.
 */
#include "game/flow/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/engine.h"

namespace skirmish {

void GameManager::OnCreate() {
    sk::Time::setVSyncCount(0);
    sk::Time::setTargetFrameRate(60);
    sk::Random::Seed(sk::Random::SeedFromClock());
    if (Instance) {
        engine().Destroy(&object());
    } else {
        Instance = this;
        engine().KeepAcrossLoads(&object());
    }
    sk::Log::SetEnabled(false);
}

}  // namespace skirmish
