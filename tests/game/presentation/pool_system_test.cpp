/*
 * Exercises a pool that clones templates in advance and lends the copies by tag, and the effects
 * manager that borrows from it when a UI effect is requested. A request moves a free copy under
 * the flow manager, sets its position and scale and plays it; when the particles finish, the copy
 * switches itself off. Being inactive is what makes a copy free, so no call hands it back. The
 * serving system is reached through a static instance, which makes the order of creating and
 * destroying systems matter.
 */
#include "game/presentation/pool_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/particle_effect.h"
#include "engine/fx/ui_particle.h"
#include "engine/scene/engine.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "game/presentation/vfx_manager.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

const char* kPlain = R"({"name": "Row"})";
// The second child has no effect: the walk that sets stop actions ends there.
const char* kSplash = R"({"name": "Splash",
    "components": [{"type": "ParticleEffect", "duration": 0.3}],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleEffect", "duration": 0.3}]},
                 {"name": "Label"},
                 {"name": "Smoke", "components": [{"type": "ParticleEffect", "duration": 0.3}]}]})";
// Has no component at all, for the case where a requested effect has nothing to play.
const char* kBare = R"({"name": "Bare"})";

class PoolSystemTest : public test::FlowTest {
  protected:
    PoolSystemTest()
        : content(test::TemplateContent({{"row", kPlain}, {"splash", kSplash}, {"bare", kBare}})) {
        engine.scenes().Add({"level", [](sk::Engine&) {}});
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<UIManager>();
        vfx = canvas->AddComponent<VfxManager>();
    }

    // A system builds its copies as it comes to life, so the holder is created dormant and given
    // its pool list first. Callers can read the copies as children of the holder as soon as this
    // returns.
    PoolSystem* MakePools(std::vector<PoolSystem::Pool> pools) {
        sk::SceneObject* holder = engine.CreateDormant("Pools", &canvas->transform());
        // The offset gives the copies a world position other than zero, so a loan that lost it
        // while changing parents would be noticed.
        holder->transform().setPosition({5, 0, 0});
        auto* system = holder->AddComponent<PoolSystem>();
        system->pools = std::move(pools);
        engine.BringToLife(*holder);
        return system;
    }
    PoolSystem::Pool Of(const std::string& tag, const std::string& name, int size) {
        return {tag, test::FindTemplate(*content, name), size};
    }

    std::unique_ptr<sk::Content> content;
    // The flow manager the effects are placed under, with the manager that shows them; both
    // survive the scene load of the flow manager's first frame.
    sk::SceneObject* canvas = nullptr;
    VfxManager* vfx = nullptr;
};

TEST_F(PoolSystemTest, FreeObjectsAreLentInRotationOldestFirst) {
    PoolSystem* pools = MakePools({Of("row", "row", 3)});
    sk::Transform* list = &engine.CreateObject("List")->transform();
    const std::vector<sk::Transform*> made = pools->transform().children();
    ASSERT_EQ(made.size(), 3u);
    for (sk::Transform* copy : made) {
        EXPECT_FALSE(copy->object().activeSelf());
    }
    for (sk::Transform* expected : made) {
        // A lent copy goes to the back of the queue. Three requests therefore give made[0],
        // made[1] and made[2], and then made[0] is in front again.
        sk::SceneObject* lent = pools->SpawnFromPool("row", list);
        ASSERT_EQ(lent, &expected->object());
        EXPECT_TRUE(lent->activeInHierarchy());
        EXPECT_EQ(lent->transform().parent(), list);
        EXPECT_EQ(lent->transform().position(), sk::Vector3(5, 0, 0));  // world position kept
    }
    // It has to be switched off before the next request, because a copy found active at the front
    // is dropped and not lent.
    made[0]->object().SetActive(false);
    EXPECT_EQ(pools->SpawnFromPool("row", list), &made[0]->object());
}

TEST_F(PoolSystemTest, AnObjectFoundInUseLeavesThePoolForGood) {
    PoolSystem* pools = MakePools({Of("row", "row", 2)});
    sk::SceneObject* a = &pools->transform().GetChild(0)->object();
    sk::SceneObject* b = &pools->transform().GetChild(1)->object();
    // This makes the front copy look in use without a loan. The next request drops it and lends b,
    // so the queue shrinks from 2 to 1, and switching the copy off later does not bring it back.
    a->SetActive(true);
    EXPECT_EQ(pools->SpawnFromPool("row", nullptr), b);
    a->SetActive(false);
    b->SetActive(false);
    EXPECT_EQ(pools->SpawnFromPool("row", nullptr), b);
    b->SetActive(false);
    EXPECT_EQ(pools->SpawnFromPool("row", nullptr), b);
    EXPECT_EQ(pools->poolDictionary.at("row").count(), 1);
}

TEST_F(PoolSystemTest, ATagWhoseObjectsAreAllInUseYieldsNoneFromThenOn) {
    PoolSystem* pools = MakePools({Of("row", "row", 2)});
    sk::SceneObject* first = pools->SpawnFromPool("row", nullptr);
    sk::SceneObject* second = pools->SpawnFromPool("row", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both copies are active by now, so this request drops one after the other and leaves the
    // queue empty. Switching them off afterwards changes nothing, because copies are not put back
    // in the queue on release.
    EXPECT_EQ(pools->SpawnFromPool("row", nullptr), nullptr);
    first->SetActive(false);
    second->SetActive(false);
    EXPECT_EQ(pools->SpawnFromPool("row", nullptr), nullptr);
}

TEST_F(PoolSystemTest, UnknownAndRepeatedTags) {
    // The second entry repeats the tag and is passed over whole: one child is built, not 1 + 2 =
    // 3, and the copy lent later comes from the first template.
    PoolSystem* pools = MakePools({Of("row", "row", 1), Of("row", "splash", 2)});
    EXPECT_EQ(pools->SpawnFromPool("yellowSplash", nullptr), nullptr);
    EXPECT_EQ(pools->transform().childCount(), 1);  // the first pool of a tag serves it
    sk::SceneObject* lent = pools->SpawnFromPool("row", nullptr);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->name(), "Row");
}

TEST_F(PoolSystemTest, OnlyASystemCreatedWhileNoneIsRegisteredServes) {
    PoolSystem* first = MakePools({Of("row", "row", 1)});
    PoolSystem* second = MakePools({Of("row", "row", 1)});
    EXPECT_EQ(PoolSystem::instance.get(), first);
    EXPECT_EQ(second->transform().childCount(), 1);  // it still builds its own pools
    // The instance is read after a further frame, by which time the destruction has taken effect.
    // Registration happens when a system is created, so the second one, which missed its turn,
    // stays unregistered.
    engine.Destroy(&first->object());
    engine.Frame(0.02f);
    EXPECT_EQ(PoolSystem::instance.get(), nullptr);  // the unregistered one never takes over
    PoolSystem* third = MakePools({Of("row", "row", 1)});
    EXPECT_EQ(PoolSystem::instance.get(), third);
}

TEST_F(PoolSystemTest, AnEffectPlaysAtItsPositionAndReturnsToItsPoolWhenFinished) {
    PoolSystem* pools = MakePools({Of("yellowSplash", "splash", 1)});
    sk::SceneObject* splash = &pools->transform().GetChild(0)->object();
    // A turn left on the pooled copy, to show that an effect is shown with its rotation reset.
    splash->transform().setEulerAngles({0, 0, 45});
    Events::SpawnVFXForUIEvent.Raise("yellowSplash", {540, 1800, 0}, 100.f);
    ASSERT_TRUE(splash->activeInHierarchy());
    EXPECT_EQ(splash->transform().parent(), &UIManager::Instance->transform());
    EXPECT_EQ(splash->transform().position(), sk::Vector3(540, 1800, 0));
    EXPECT_EQ(splash->transform().rotation(), sk::Quaternion::identity());
    // The template has no UIParticle, so it is added when the effect is shown and receives the
    // requested scale.
    const auto* renderer = splash->GetComponent<sk::UIParticle>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->scale, 100.f);
    EXPECT_TRUE(splash->GetComponent<sk::ParticleEffect>()->playing());

    const sk::Transform& root = splash->transform();
    // Child 0 is Sparks and child 2 is Smoke, which lies behind Label and so keeps None. Do not
    // ask for child 1: it has no ParticleEffect, and the lookup would go through a null pointer.
    auto action = [&](int child) {
        return root.GetChild(child)->object().GetComponent<sk::ParticleEffect>()->stopAction;
    };
    EXPECT_EQ(splash->GetComponent<sk::ParticleEffect>()->stopAction, sk::StopAction::Disable);
    EXPECT_EQ(action(0), sk::StopAction::Disable);
    EXPECT_EQ(action(2), sk::StopAction::None);

    // 20 frames of 0.02 s make 0.4 s, which is past the 0.3 s duration, so the Disable action has
    // had time to switch the object off.
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_FALSE(splash->activeSelf());
    Events::SpawnVFXForUIEvent.Raise("yellowSplash", {10, 20, 0}, 50.f);
    EXPECT_TRUE(splash->activeSelf());  // free again, so lent again
    std::vector<sk::UIParticle*> renderers;
    splash->GetComponents(renderers);
    // Two requests leave one renderer: the second finds the component added by the first and
    // reuses it.
    EXPECT_EQ(renderers.size(), 1u);
}

TEST_F(PoolSystemTest, NothingIsShownOrTakenWhileTheEffectsManagerIsDisabled) {
    PoolSystem* pools = MakePools({Of("yellowSplash", "splash", 1)});
    vfx->setEnabled(false);
    Events::SpawnVFXForUIEvent.Raise("yellowSplash", {1, 2, 0}, 100.f);
    // This check carries the proof that nothing was lent. A loan puts the copy back in the queue,
    // so the count below would be 1 either way.
    EXPECT_FALSE(pools->transform().GetChild(0)->object().activeSelf());
    EXPECT_EQ(pools->poolDictionary.at("yellowSplash").count(), 1);
}

TEST_F(PoolSystemTest, AnEffectWithoutAParticleEffectGoesStraightBackToItsPool) {
    PoolSystem* pools = MakePools({Of("btnVfx", "bare", 1)});
    sk::SceneObject* bare = &pools->transform().GetChild(0)->object();
    Events::SpawnVFXForUIEvent.Raise("btnVfx", {1, 2, 0}, 100.f);
    // With no particles there is no later stop to switch the object off, so it is already inactive
    // when the event returns. Left active, it would be dropped from the pool by the next request.
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_EQ(pools->SpawnFromPool("btnVfx", nullptr), bare);
}

}  // namespace
}  // namespace skirmish
