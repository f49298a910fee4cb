/*
 * Checks what adding a GameManager does to global state: the instance, frame pacing, logging and
 * the random seed. One test covers the first manager and the other a second one added beside it.
 * Seeding is made visible by fixing the clock seed, drawing a number, then seeding by hand and
 * drawing again.
 */
#include "game/flow/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

class GameManagerTest : public test::FlowTest {
  protected:
    // The fixed clock seed is static and would carry over into later tests.
    ~GameManagerTest() override { sk::Random::FixClockSeed(std::nullopt); }
};

TEST_F(GameManagerTest, TheFirstPacesFramesSeedsSilencesLoggingAndSurvivesLoads) {
    sk::Random::FixClockSeed(42);
    sk::Random::Seed(1);
    sk::SceneObject* object = engine.CreateObject("boot");
    GameManager* boot = object->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.get(), boot);
    EXPECT_TRUE(object->persistent());
    EXPECT_EQ(sk::Time::vSyncCount(), 0);
    EXPECT_EQ(sk::Time::targetFrameRate(), 60);
    EXPECT_FALSE(sk::Log::Enabled());
    const int drawn = sk::Random::Range(0, 1 << 30);
    sk::Random::Seed(42);
    EXPECT_EQ(sk::Random::Range(0, 1 << 30), drawn);  // seeded from the (fixed) clock
}

TEST_F(GameManagerTest, ACopyReseedsAndSilencesLoggingThenRemovesItselfAtTheEndOfTheFrame) {
    GameManager* first = engine.CreateObject("boot")->AddComponent<GameManager>();
    // Undoes the first manager's work, so the checks below pass only if the copy repeats it.
    sk::Log::SetEnabled(true);
    sk::Time::setTargetFrameRate(30);
    sk::Random::FixClockSeed(7);
    sk::SceneObject* copyObject = engine.CreateObject("copy");
    copyObject->AddComponent<GameManager>();
    // This reference turns false once the object is destroyed, which a raw pointer could not show.
    sk::Ref<sk::SceneObject> copy = copyObject;
    EXPECT_EQ(GameManager::Instance.get(), first);
    EXPECT_FALSE(sk::Log::Enabled());
    EXPECT_EQ(sk::Time::targetFrameRate(), 60);
    const int drawn = sk::Random::Range(0, 1 << 30);
    sk::Random::Seed(7);
    EXPECT_EQ(sk::Random::Range(0, 1 << 30), drawn);
    EXPECT_TRUE(copy);
    engine.Frame(0.02f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(GameManager::Instance.get(), first);
}

}  // namespace
}  // namespace skirmish
