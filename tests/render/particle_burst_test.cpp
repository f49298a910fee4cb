/*
 * Checks the particles ParticleBurst reports for an effect as time passes. The fixture brings one
 * effect to life, tests advance the engine or change the effect, and particles are then read by
 * index below Count.
 */
#include "app/render/particle_burst.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace sk {
namespace {

constexpr float kDt = 0.1f;

class ParticleBurstTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Dormant until its values are set, because the burst starts on coming to life, without a
        // call to Play.
        SceneObject* object = engine.CreateDormant("Spark");
        object->transform().setPosition({1, 2, 3});
        effect = object->AddComponent<ParticleEffect>();
        effect->duration = 1;
        effect->startColor = {1, 0.5f, 0, 0.8f};
        effect->startSize = 0.2f;
        effect->startSpeed = 2;
        effect->maxParticles = 12;
        engine.BringToLife(*object);
    }

    Engine engine;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleBurstTest, ABurstStartsAtTheEffectAndSpreadsAtItsSpeedWhileFading) {
    ASSERT_EQ(ParticleBurst::Count(*effect), 12);
    for (int i = 0; i < 12; ++i) {
        const Particle p = ParticleBurst::At(*effect, i);
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(p.size, 0.2f);
        EXPECT_FLOAT_EQ(p.color.a, 0.8f);
    }
    // Five frames are 0.5 s, half the duration: each particle is 2 * 0.5 = 1 unit out, at three
    // quarters of its size and half its alpha.
    for (int frame = 0; frame < 5; ++frame) {
        engine.Frame(kDt);
    }
    for (int i = 0; i < 12; ++i) {
        const Particle p = ParticleBurst::At(*effect, i);
        EXPECT_NEAR(Distance(p.position, {1, 2, 3}), 2 * 0.5f, 1e-4f) << i;
        EXPECT_NEAR(p.size, 0.2f * 0.75f, 1e-5f);
        EXPECT_NEAR(p.color.a, 0.8f * 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(p.color.r, 1);
    }
    // Spread over every side: the burst's centre stays where the effect is.
    Vector3 sum;
    for (int i = 0; i < 12; ++i) {
        sum += ParticleBurst::At(*effect, i).position - Vector3(1, 2, 3);
    }
    // Every offset is 1 long, so particles all flying one way would average 1, while an even
    // spread averages near 0.
    EXPECT_LT((sum / 12).magnitude(), 0.2f);
}

TEST_F(ParticleBurstTest, NothingShowsOnceAPlayHasEndedOrWhenItIsSwitchedOff) {
    effect->setEnabled(false);
    EXPECT_EQ(ParticleBurst::Count(*effect), 0);
    effect->setEnabled(true);
    effect->Play();
    EXPECT_EQ(ParticleBurst::Count(*effect), 12);
    // Eleven frames make 1.1 s; exactly ten could fall just short of the duration through
    // rounding.
    for (int frame = 0; frame < 11; ++frame) {
        engine.Frame(kDt);
    }
    EXPECT_EQ(ParticleBurst::Count(*effect), 0);
}

TEST_F(ParticleBurstTest, TheCountIsCappedAndNeverNegative) {
    // The new limit applies to the burst already playing, with no restart.
    effect->maxParticles = 1000;
    EXPECT_EQ(ParticleBurst::Count(*effect), ParticleBurst::kMaxParticles);
    effect->maxParticles = -3;
    EXPECT_EQ(ParticleBurst::Count(*effect), 0);
}

}  // namespace
}  // namespace sk
