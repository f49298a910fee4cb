// One frame of the shipped first level: while the player walks (the countdown over, the joystick
// turning the character round in a circle so it keeps moving and meets walls), and while ten
// opponents fight (the shipped two released by the countdown and eight more beside them, all
// perceiving, chasing and firing at the player and at each other, their rounds in flight).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/shipped_game.h"
#include "engine/content/clone.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/scene/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/bullet.h"
#include "game/player/player_health.h"

namespace skirmish {
namespace {

constexpr int kOpponents = 10;

void BM_LevelFrameWhileWalking(benchmark::State& state) {
    ShippedGame game;
    sk::Engine* engine = game.engine();
    if (!engine) {
        state.SkipWithError("the shipped content or the store did not open");
        return;
    }
    game.PlayLevelOne();
    sk::OnScreenJoystick* stick = sk::OnScreenJoystick::Live();
    if (!stick || !UISecondManager::instance || !UISecondManager::instance->player) {
        state.SkipWithError("level 1 has no joystick or no player");
        return;
    }
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        stick->SetAxes(std::cos(angle), std::sin(angle));
        engine->Frame(ShippedGame::kDt);
    }
    state.counters["objects"] = static_cast<double>(engine->objectCount());
}
BENCHMARK(BM_LevelFrameWhileWalking)->Unit(benchmark::kMicrosecond);

// Level 1 after the countdown with ten opponents in it: the level's own and clones of the basic
// one. `fighting` holds until the first of them, or the player, has died.
class TenOpponentFight {
  public:
    bool Start() {
        game_.reset();  // the old level's engine goes first: the game's instances are static
        game_ = std::make_unique<ShippedGame>();
        if (!game_->engine()) {
            return false;
        }
        game_->PlayLevelOne();
        sk::ObjectTemplate* basic = game_->Template("enemy_basic");
        const UISecondManager* director = UISecondManager::instance.get();
        if (!basic || !director || !director->player) {
            return false;
        }
        player_ = director->player->GetComponent<PlayerHealth>();
        opponents_.clear();
        for (const sk::Ref<sk::SceneObject>& enemy : director->enemies) {
            if (enemy) {
                opponents_.push_back(enemy->GetComponent<EnemyController>());
            }
        }
        // On the opponents' side of the middle wall, with the level's two (at x = -4 and 4,
        // z = 5), facing the player's spawn.
        const sk::Vector3 places[] = {{-4, 0, 7}, {-2, 0, 7}, {0, 0, 7}, {2, 0, 7},
                                      {4, 0, 7},  {-2, 0, 3}, {0, 0, 3}, {2, 0, 3}};
        const sk::Quaternion facing = sk::Quaternion::Euler(0, 180, 0);
        for (const sk::Vector3& at : places) {
            if (static_cast<int>(opponents_.size()) == kOpponents) {
                break;
            }
            sk::SceneObject* clone = sk::Clone(*basic, at, facing);
            opponents_.push_back(clone->GetComponent<EnemyController>());
        }
        return player_ && static_cast<int>(opponents_.size()) == kOpponents && fighting();
    }

    bool fighting() const {
        if (!player_ || player_->IsDead()) {
            return false;
        }
        for (const sk::Ref<EnemyController>& opponent : opponents_) {
            if (!opponent || opponent->IsDead()) {
                return false;
            }
        }
        return true;
    }

    sk::Engine& engine() const { return *game_->engine(); }

    // Rounds in flight: a walk of the scene, for the counters only.
    int rounds() const {
        int count = 0;
        std::vector<Bullet*> found;
        for (sk::Transform* root : engine().roots()) {
            root->object().GetComponentsInChildren<Bullet>(found);
            count += static_cast<int>(found.size());
        }
        return count;
    }

  private:
    std::unique_ptr<ShippedGame> game_;
    sk::Ref<PlayerHealth> player_;
    std::vector<sk::Ref<EnemyController>> opponents_;
};

// Every frame timed has all ten fighting: a new level is set up, off the clock, once one of
// them or the player has died.
void BM_LevelFrameWhileTenOpponentsFight(benchmark::State& state) {
    TenOpponentFight fight;
    if (!fight.Start()) {
        state.SkipWithError("level 1, its player or the opponents' template did not load");
        return;
    }
    int levels = 1;
    int64_t frames = 0;
    int64_t rounds = 0;
    int samples = 0;
    for (auto _ : state) {
        fight.engine().Frame(ShippedGame::kDt);
        if (++frames % 30 == 0 || !fight.fighting()) {
            state.PauseTiming();
            rounds += fight.rounds();
            ++samples;
            if (!fight.fighting()) {
                ++levels;
                if (!fight.Start()) {
                    state.SkipWithError("level 1 did not load again");
                    break;
                }
            }
            state.ResumeTiming();
        }
    }
    state.counters["levels"] = levels;
    state.counters["frames a level"] = static_cast<double>(frames) / levels;
    state.counters["rounds in flight"] = samples ? static_cast<double>(rounds) / samples : 0;
}
BENCHMARK(BM_LevelFrameWhileTenOpponentsFight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skirmish
