// The fight's costs on the shipped first level after the countdown: a frame with ten opponents
// and thirty bullets in flight, and the two queries the player's firing makes every attempt.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/clone.h"
#include "engine/content/content.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_file.h"
#include "engine/store/settings_store.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/game_types.h"
#include "game/player/player_shoot.h"

namespace skirmish {
namespace {

constexpr float kDt = 1.f / 60;
constexpr int kOpponents = 10;
constexpr int kBullets = 30;

// Level 1 loaded from the shipped content, the countdown over.
class Arena {
  public:
    Arena() {
        RegisterGameTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
        }
        store_ = sk::SettingsFile::Open(folder_ / "settings.db");
        sk::ContentErrors errors;
        const std::string dir =
            (std::filesystem::path(__FILE__).parent_path() / "../content").lexically_normal();
        content_ = sk::Content::Load(std::make_unique<sk::DirectorySource>(dir), errors);
        if (!errors.empty() || !store_) {
            return;
        }
        engine_ = std::make_unique<sk::Engine>();
        sk::SettingsStore::Bind(*engine_, store_.get());
        content_->Install(*engine_);
        engine_->LoadSceneNow(0);
        engine_->Frame(kDt);  // loads level 1
        UIManager::Instance->StartAllTheGameWithButtn();
        for (int i = 0; i < 5 * 60; ++i) {
            engine_->Frame(kDt);
        }
    }
    ~Arena() {
        engine_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    sk::Engine* engine() const { return UISecondManager::instance ? engine_.get() : nullptr; }
    sk::ObjectTemplate* Template(const std::string& name) const {
        sk::ContentErrors errors;
        return content_->FindTemplate(name, errors);
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<sk::SettingsFile> store_;
    std::unique_ptr<sk::Content> content_;
    std::unique_ptr<sk::Engine> engine_;
};

void BM_LevelFrameWithTenOpponentsAndThirtyBullets(benchmark::State& state) {
    Arena arena;
    sk::Engine* engine = arena.engine();
    sk::ObjectTemplate* opponent = arena.Template("enemy_basic");
    sk::ObjectTemplate* round = arena.Template("bullet_pistol");
    if (!engine || !opponent || !round) {
        state.SkipWithError("level 1 or its templates did not load");
        return;
    }
    const int placed = UISecondManager::instance->enemyCount;
    for (int i = placed; i < kOpponents; ++i) {
        sk::Clone(*opponent,
                  {-4.f + static_cast<float>(i % 5) * 2, 0, -2.f - static_cast<float>(i / 5) * 2},
                  sk::Quaternion::identity());
    }
    // Rounds rise slowly from the floor's middle: in flight, meeting nothing, until they expire.
    const sk::Quaternion upward = sk::Quaternion::LookRotation(sk::Vector3::down());
    std::vector<sk::Ref<sk::SceneObject>> bullets(kBullets);
    int fired = 0;
    for (auto _ : state) {
        for (sk::Ref<sk::SceneObject>& bullet : bullets) {
            if (!bullet) {
                bullet = sk::Clone(*round, {static_cast<float>(fired++ % 7) - 3, 3, 1}, upward);
            }
        }
        engine->Frame(kDt);
    }
    state.counters["objects"] = static_cast<double>(engine->objectCount());
    state.counters["bullets fired"] = fired;
}
BENCHMARK(BM_LevelFrameWithTenOpponentsAndThirtyBullets)->Unit(benchmark::kMicrosecond);

// The firing decision's sphere of 2 units on the opponents' layer, and the line of fire on the
// obstacles' layer, from beside the left opponent.
void BM_FiringQueries(benchmark::State& state) {
    Arena arena;
    sk::Engine* engine = arena.engine();
    const PlayerShoot* shoot = engine ? engine->FindOne<PlayerShoot>() : nullptr;
    if (!shoot) {
        state.SkipWithError("level 1 has no player");
        return;
    }
    const sk::Vector3 from{-3, 0, 3.6f};
    const sk::Vector3 target{-4, 0, 5};
    std::vector<sk::Collider*> found;
    found.reserve(32);
    const bool ray = state.range(0) == 1;
    for (auto _ : state) {
        if (ray) {
            benchmark::DoNotOptimize(sk::Physics::Raycast(from, (target - from).normalized(),
                                                          sk::Distance(from, target),
                                                          shoot->obstacleMask));
        } else {
            sk::Physics::OverlapSphere(from, PlayerShoot::kFiringRadius, shoot->targetMask, found);
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.SetLabel(ray ? "ray" : "sphere overlap");
}
BENCHMARK(BM_FiringQueries)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace skirmish
