// The shipped first level, played in-process: after the countdown the standing player is shot
// with opponents' rifle rounds until it dies, and the defeat screen follows 2 s later.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/sim/session.h"
#include "engine/content/clone.h"
#include "engine/physics/character_mover.h"
#include "engine/ui/canvas.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/bullet.h"
#include "game/player/player_health.h"

namespace skirmish {
namespace {

constexpr float kDt = 1.f / 60;

class PlayerDeathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sk::SessionOptions options;
        options.contentDir = SKIRMISH_CONTENT_DIR;
        options.freshStore = true;
        options.seed = 5;
        std::ostringstream err;
        session = sk::Session::Open(options, err);
        ASSERT_TRUE(session) << err.str();
        session->Boot();
        RunFor(0.5f);
        UIManager::Instance->StartAllTheGameWithButtn();
        RunFor(5);  // the countdown and the release
    }

    void RunFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            session->engine().Frame(kDt);
        }
    }

    // An opponent's round, 3 units in front of the player and flying at its chest.
    void FireAt(const sk::Transform& player) {
        sk::ContentErrors errors;
        const sk::ObjectTemplate* round = session->content().FindTemplate("bullet_rifle", errors);
        ASSERT_NE(round, nullptr);
        const sk::Vector3 chest = player.position() + sk::Vector3{0, 0.9f, 0};
        const sk::Vector3 from = chest + sk::Vector3{0, 0, 3};
        // Bullets fly along their own -z.
        sk::SceneObject* bullet =
            sk::Clone(*round, from, sk::Quaternion::LookRotation(from - chest));
        bullet->GetComponent<Bullet>()->BulletFired((chest - from).normalized(), false);
    }

    std::unique_ptr<sk::Session> session;
};

TEST_F(PlayerDeathTest, ShotDeadTheStandingPlayerLosesTheLevelTwoSecondsLater) {
    sk::SceneObject* player = UISecondManager::instance->player.get();
    ASSERT_NE(player, nullptr);
    auto* health = player->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    const UIManager* flow = UIManager::Instance.get();

    int fired = 0;
    while (!health->IsDead() && fired < 20) {
        FireAt(player->transform());
        ++fired;
        for (int i = 0; i < 18 && !health->IsDead(); ++i) {
            session->engine().Frame(kDt);
        }
    }
    ASSERT_TRUE(health->IsDead());
    const int rifleRound = 15;
    EXPECT_EQ(fired, (health->_startHealth + rifleRound - 1) / rifleRound);
    EXPECT_EQ(health->healthText->text(), "0");
    EXPECT_FALSE(player->GetComponent<sk::CharacterMover>()->enabled());
    EXPECT_FALSE(player->GetComponentInChildren<sk::Canvas>(true)->enabled());

    RunFor(1.95f);
    EXPECT_FALSE(flow->defeatScreen->activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(flow->defeatScreen->activeSelf());
}

}  // namespace
}  // namespace skirmish
