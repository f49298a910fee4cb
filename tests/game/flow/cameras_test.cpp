/*
 * Runs two camera-side components in a small engine. The first test advances frames and reads back
 * where the rig has moved; the second raises global events and reads whether an object is active.
 * The follow test also changes the time scale, which is shared by the whole process, so the
 * fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/engine.h"
#include "game/flow/camera_controller.h"
#include "game/flow/events.h"
#include "game/flow/ui_camera_controller.h"

namespace skirmish {
namespace {

class CamerasTest : public ::testing::Test {
  protected:
    // The time scale does not belong to the engine member, so it would outlive the test. A scale
    // left at 0 would freeze movement in later tests.
    ~CamerasTest() override { sk::Time::setTimeScale(1); }
    sk::Engine engine;
    sk::SceneObject* rig = engine.CreateObject("rig");
    CameraController* follow = rig->AddComponent<CameraController>();
    sk::SceneObject* character = engine.CreateObject("character");
};

TEST_F(CamerasTest, TheRigFollowsThePlayersPositionOnlyAndStandsStillWithoutOneOrWithoutTime) {
    rig->transform().setRotation(sk::Quaternion::Euler(30, 0, 0));
    character->transform().setPosition({4, 0, 2});
    // The character is yawed while the rig is pitched by 30, so a rig that copied rotation as well
    // as position would fail the last check.
    character->transform().setRotation(sk::Quaternion::Euler(0, 90, 0));
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_EQ(rig->transform().position(), sk::Vector3(0, 0, 0));  // no player yet

    follow->player = &character->transform();
    engine.Frame(0.05f);
    // One step has to land strictly between start and target, which tells gradual following from a
    // jump.
    const float firstStep = rig->transform().position().x;
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(firstStep, 4);
    sk::Time::setTimeScale(0);
    engine.Frame(0.05f);
    EXPECT_EQ(rig->transform().position().x, firstStep);
    sk::Time::setTimeScale(1);
    for (int i = 0; i < 100; ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_NEAR((rig->transform().position() - sk::Vector3(4, 0, 2)).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(rig->transform().eulerAngles().x, 30, 1e-3f);  // never turned
}

TEST_F(CamerasTest, ConfettiShowsFromLevelCompletionUntilTheNextLevel) {
    sk::SceneObject* confetti = engine.CreateObject("confetti");
    confetti->SetActive(false);
    sk::SceneObject* ui = engine.CreateObject("ui");
    ui->AddComponent<UICameraController>()->_particleConfetiEffect = confetti;
    Events::LevelCompletedEvent.Raise();
    EXPECT_TRUE(confetti->activeSelf());
    Events::StopConfettiesEvent.Raise();
    EXPECT_FALSE(confetti->activeSelf());
    ui->SetActive(false);  // a disabled controller listens no more
    Events::LevelCompletedEvent.Raise();
    EXPECT_FALSE(confetti->activeSelf());
}

}  // namespace
}  // namespace skirmish
