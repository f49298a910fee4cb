/*
 * Drives particle effects through whole engine frames and checks when a play ends and what then
 * happens to its object. An effect starts when its object becomes active, gathers scaled time, and
 * on reaching its duration stops and carries out its stop action. The last test covers the
 * component that starts the effects of a whole object tree.
 */
#include <gtest/gtest.h>

#include "engine/fx/particle_effect.h"
#include "engine/fx/ui_particle.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class ParticleEffectTest : public ::testing::Test {
  protected:
    // Must be declared first, since the members below are created from it in declaration order.
    Engine engine;
    SceneObject* object = engine.CreateObject("splash");
    ParticleEffect* effect = object->AddComponent<ParticleEffect>();

    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
};

TEST_F(ParticleEffectTest, DisableDeactivatesExactlyWhenTheDurationHasPassed) {
    // Ten steps of 0.1f or fifty of 0.02f need not add up to exactly 1, yet the stop must fall on
    // that very frame. In the last row 0.3 falls short of 0.5 and the second frame passes it.
    const struct {
        float duration, dt;
        int frames;
    } cases[] = {{1, 0.25f, 4}, {1, 0.1f, 10}, {1, 0.02f, 50}, {0.5f, 0.3f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s in frames of " << c.dt);
        // The case before left the object inactive, so this starts a new play from zero.
        object->SetActive(true);  // plays on awake, from the start
        effect->duration = c.duration;
        effect->stopAction = StopAction::Disable;
        Frames(c.frames - 1, c.dt);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_TRUE(effect->playing());
        engine.Frame(c.dt);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_FALSE(effect->playing());
    }
}

TEST_F(ParticleEffectTest, ALoopingEffectNeverStops) {
    effect->loop = true;
    effect->stopAction = StopAction::Disable;
    Frames(35, 0.1f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(effect->playing());
    // 35 frames of 0.1 make 3.5 seconds, which wraps around the one-second duration to 0.5. The
    // tolerance covers the summed rounding.
    EXPECT_NEAR(effect->time(), 0.5f, 1e-4f);
}

TEST_F(ParticleEffectTest, ScaledTimeDrivesIt) {
    effect->stopAction = StopAction::Disable;
    Frames(2, 0.25f);
    // At scale zero the ten frames add nothing, so the time stays at 0.5. At scale two each 0.125
    // counts as 0.25, and two of them reach 1.
    engine.clock().timeScale = 0;
    Frames(10, 0.25f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FLOAT_EQ(effect->time(), 0.5f);
    engine.clock().timeScale = 2;  // two real eighths of a second end the play
    engine.Frame(0.125f);
    EXPECT_TRUE(object->activeSelf());
    engine.Frame(0.125f);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ParticleEffectTest, OtherStopActions) {
    Frames(5, 0.25f);
    EXPECT_FALSE(effect->playing());  // None: ends, stays active
    EXPECT_TRUE(object->activeSelf());
    // Five frames make 1.25 seconds, but the time is held at the duration.
    EXPECT_FLOAT_EQ(effect->time(), 1);

    // The reference turns false once the object is gone, while the raw pointers must not be used
    // after that.
    Ref<SceneObject> doomed = object;
    effect->stopAction = StopAction::Destroy;
    effect->Play();
    Frames(4, 0.25f);
    EXPECT_FALSE(doomed);
}

TEST_F(ParticleEffectTest, PlayStopAndPlayOnEnabled) {
    SceneObject* quiet = engine.CreateObject("quiet");
    // Switched off before the component is added, because on an active object the effect would
    // start before playOnEnabled could be cleared.
    quiet->SetActive(false);
    auto* e = quiet->AddComponent<ParticleEffect>();
    e->playOnEnabled = false;
    e->stopAction = StopAction::Disable;
    quiet->SetActive(true);
    EXPECT_FALSE(e->playing());

    e->Play();
    Frames(2, 0.25f);
    e->Play();  // already playing: no restart
    // A restart would have put the time back to zero.
    EXPECT_FLOAT_EQ(e->time(), 0.5f);
    e->Stop();  // ends the play as running out does
    EXPECT_FALSE(e->playing());
    EXPECT_FALSE(quiet->activeSelf());
}

TEST_F(ParticleEffectTest, APooledEffectPlaysAgainWhenReactivated) {
    effect->stopAction = StopAction::Disable;
    Frames(4, 0.25f);
    ASSERT_FALSE(object->activeSelf());
    object->SetActive(true);
    EXPECT_TRUE(effect->playing());
    EXPECT_FLOAT_EQ(effect->time(), 0);
    // Three frames must not be enough: time left over from the first play would end this one
    // early.
    Frames(3, 0.25f);
    EXPECT_TRUE(object->activeSelf());
    engine.Frame(0.25f);
    EXPECT_FALSE(object->activeSelf());
}

TEST(UIParticleTest, PlaysTheEffectsOfItsObjectAndActiveChildren) {
    Engine engine;
    SceneObject* root = engine.CreateObject("vfx");
    SceneObject* child = engine.CreateObject("sparks", &root->transform());
    SceneObject* grandchild = engine.CreateObject("glow", &child->transform());
    SceneObject* off = engine.CreateObject("off", &root->transform());
    ParticleEffect* effects[] = {
        root->AddComponent<ParticleEffect>(), child->AddComponent<ParticleEffect>(),
        grandchild->AddComponent<ParticleEffect>(), off->AddComponent<ParticleEffect>()};
    for (ParticleEffect* e : effects) {
        // Effects begin playing when added, so they are stopped first to show which ones Play
        // starts. With the default stop action their objects stay active.
        e->Stop();
    }
    off->SetActive(false);
    // The grandchild is reached through its active parent, while the inactive child is passed
    // over.
    root->AddComponent<UIParticle>()->Play();
    EXPECT_TRUE(effects[0]->playing());
    EXPECT_TRUE(effects[1]->playing());
    EXPECT_TRUE(effects[2]->playing());
    EXPECT_FALSE(effects[3]->playing());
}

}  // namespace
}  // namespace sk
