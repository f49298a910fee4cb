/*
 * Pins down that a follower copies its target's local rotation onto its own object frame by frame
 * while active, and again at the moment its hidden parent is shown.
 */
#include "game/presentation/rotation_follower.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace skirmish {
namespace {

TEST(RotationFollower, AHiddenPictureShowsTheTurnItMissedTheMomentItIsShown) {
    sk::Engine engine;
    sk::SceneObject* pivot = engine.CreateObject("Pivot");
    sk::SceneObject* screen = engine.CreateObject("Screen");
    screen->transform().setEulerAngles({0, 0, 90});  // the follower copies local turns only
    sk::SceneObject* needle = engine.CreateObject("Needle", &screen->transform());
    needle->AddComponent<RotationFollower>()->target = &pivot->transform();
    engine.Frame(0.02f);
    pivot->transform().setLocalEulerAngles({0, 0, 20});
    engine.Frame(0.02f);
    EXPECT_NEAR(needle->transform().localEulerAngles().z, 20, 1e-3f);

    screen->SetActive(false);
    pivot->transform().setLocalEulerAngles({0, 0, 340});
    engine.Frame(0.02f);
    EXPECT_NEAR(needle->transform().localEulerAngles().z, 20, 1e-3f);  // asleep while hidden
    // No frame runs between this call and the check, so the copy must happen during activation
    // itself. Otherwise the picture would show the old 20 degrees until the next frame.
    screen->SetActive(true);
    EXPECT_NEAR(needle->transform().localEulerAngles().z, 340, 1e-3f);
}

}  // namespace
}  // namespace skirmish
