/*
 * Checks that a selector moves its object to the pose of the winning virtual camera, and that
 * noise shakes that pose within bounds. Virtual cameras stand at different x positions, so the
 * selector's x after a frame tells which one won; the tests therefore step the engine before they
 * read a result. The noise fixture builds on the selector's and compares the final pose with a
 * still one, while the last test calls Shake directly, without a selector.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_selector.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class CameraSelectorTest : public ::testing::Test {
  protected:
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stay above
    // selector, which is created through it.
    CameraSelector* selector = engine.CreateObject("main")->AddComponent<CameraSelector>();

    // A virtual camera standing at (x, 0, 0), so the main camera's x tells which one is live.
    VirtualCamera* NewVirtual(int priority, float x) {
        SceneObject* o = engine.CreateObject("vcam");
        o->transform().setPosition({x, 0, 0});
        VirtualCamera* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    // x of the main camera after a frame.
    float LiveX() {
        // Runs a whole frame of 0.02 s, so two calls in a row are two steps of the engine and not
        // the same reading twice.
        engine.Frame(0.02f);
        return selector->transform().position().x;
    }
};

TEST_F(CameraSelectorTest, TheHighestPriorityGoesLiveAndARaiseTakesOver) {
    VirtualCamera* play = NewVirtual(10, 1);
    VirtualCamera* win = NewVirtual(5, 2);
    EXPECT_EQ(LiveX(), 1);
    EXPECT_EQ(selector->liveCamera(), play);
    win->priority = 20;
    EXPECT_EQ(LiveX(), 2);
    EXPECT_EQ(selector->liveCamera(), win);
}

TEST_F(CameraSelectorTest, TiesGoToTheCameraEnabledLast) {
    VirtualCamera* a = NewVirtual(10, 1);
    NewVirtual(10, 2);
    EXPECT_EQ(LiveX(), 2);
    // Off and on again makes this the camera enabled last of two with priority 10, so it wins
    // against the one created after it.
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_EQ(LiveX(), 1);
}

TEST_F(CameraSelectorTest, DisablingTheLiveCameraHandsOverAndWithNoneTheCameraStays) {
    VirtualCamera* low = NewVirtual(1, 1);
    VirtualCamera* high = NewVirtual(9, 2);
    EXPECT_EQ(LiveX(), 2);
    high->setEnabled(false);
    EXPECT_EQ(LiveX(), 1);
    // Enabled again first, so the handover below comes from the inactive object and not from the
    // component's own flag.
    high->setEnabled(true);
    high->object().SetActive(false);  // an inactive object's camera is not enabled either
    EXPECT_EQ(LiveX(), 1);
    engine.Destroy(&low->object());
    EXPECT_EQ(LiveX(), 1);  // destroyed at the end of that frame
    EXPECT_EQ(LiveX(), 1);  // nothing left: the main camera keeps its pose
    EXPECT_EQ(selector->liveCamera(), nullptr);
}

TEST_F(CameraSelectorTest, ThePoseFollowsWithTheOffsetAndLooksAtTheTarget) {
    VirtualCamera* v = NewVirtual(10, 0);
    Transform& player = engine.CreateObject("player")->transform();
    player.setPosition({3, 0, 5});
    v->follow = &player;
    v->lookAt = &player;
    v->followOffset = {0, 2, -4};
    engine.Frame(0.02f);
    const Transform& main = selector->transform();
    // The offset is added to the target's position: (3, 0, 5) + (0, 2, -4) = (3, 2, 1). From there
    // the target lies along (0, -2, 4), which is normalised below because forward has length 1.
    EXPECT_TRUE(main.position() == Vector3(3, 2, 1));
    EXPECT_TRUE(main.forward() == Vector3(0, -2, 4).normalized());

    player.setPosition({-1, 0, 0});
    engine.Frame(0.02f);
    // The new place is reached in a single frame, so following has no lag: (-1, 0, 0) + (0, 2,
    // -4).
    EXPECT_TRUE(main.position() == Vector3(-1, 2, -4));
}

TEST_F(CameraSelectorTest, WithoutTargetsTheCameraTakesTheVirtualCamerasOwnPose) {
    VirtualCamera* v = NewVirtual(10, 0);
    v->transform().SetPositionAndRotation({4, 5, 6}, Quaternion::Euler(10, 20, 30));
    engine.Frame(0.02f);
    EXPECT_TRUE(selector->transform().position() == Vector3(4, 5, 6));
    EXPECT_TRUE(selector->transform().rotation() == Quaternion::Euler(10, 20, 30));
}

class CameraNoiseTest : public CameraSelectorTest {
  protected:
    // The base fixture's members exist before these, so NewVirtual can use the engine here. The
    // camera must be declared before the noise, which is added to its object.
    VirtualCamera* v = NewVirtual(10, 0);
    CameraNoise* noise = v->object().AddComponent<CameraNoise>();
    const CameraPose still{{1, 2, 3}, Quaternion::Euler(5, 40, 0)};

    void SetUp() override { v->transform().SetPositionAndRotation(still.position, still.rotation); }
    bool AtRest() {
        engine.Frame(0.02f);
        const Transform& main = selector->transform();
        // Exact: no shake at all, not a small one.
        const Vector3 p = main.position();
        const Quaternion q = main.rotation();
        return p.x == still.position.x && p.y == still.position.y && p.z == still.position.z &&
               q.x == still.rotation.x && q.y == still.rotation.y && q.z == still.rotation.z &&
               q.w == still.rotation.w;
    }
};

TEST_F(CameraNoiseTest, EitherGainAtZeroLeavesThePoseAlone) {
    noise->frequencyGain = 0;
    // Several frames, because a running shake could pass close to zero in a single one.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(AtRest());
    }
    noise->frequencyGain = 1;
    noise->amplitudeGain = 0;
    EXPECT_TRUE(AtRest());
    noise->amplitudeGain = 1;
    // Both gains are 1 at this point, so it is the disabled component that must keep the pose
    // still.
    noise->setEnabled(false);
    EXPECT_TRUE(AtRest());
}

TEST_F(CameraNoiseTest, AShakeStaysWithinItsAmplitudesAndStopsWhenTheFrequencyDrops) {
    noise->positionAmplitude = 0.2f;
    noise->rotationAmplitude = 2;
    noise->amplitudeGain = 1.5f;
    int moved = 0;
    for (int i = 0; i < 25; ++i) {  // half a second of shake
        // AtRest also runs the frame, so it has to come before the main pose is read below.
        moved += AtRest() ? 0 : 1;
        const Transform& main = selector->transform();
        // Each axis moves by at most 0.2 * 1.5 = 0.3, so the three together move by at most 0.3 *
        // sqrt(3), about 0.52.
        EXPECT_LE(Distance(main.position(), still.position), 0.3f * 1.7321f + 1e-5f);
        // Three tilts of at most 3 degrees each turn by at most their sum.
        EXPECT_LE(Quaternion::Angle(main.rotation(), still.rotation), 9 + 1e-3f);
    }
    EXPECT_EQ(moved, 25);
    // The shake must end in the very next frame, with no fading out and no offset left over.
    noise->frequencyGain = 0;
    EXPECT_TRUE(AtRest());
}

TEST(CameraNoiseShakeTest, TheSameSettingsShakeTheSameWay) {
    Engine engine;
    CameraNoise* a = engine.CreateObject("a")->AddComponent<CameraNoise>();
    CameraNoise* b = engine.CreateObject("b")->AddComponent<CameraNoise>();
    const CameraPose pose{{0, 1, 0}, Quaternion::Euler(0, 90, 0)};
    for (int i = 0; i < 50; ++i) {
        const CameraPose pa = a->Shake(pose, 0.02f);
        const CameraPose pb = b->Shake(pose, 0.02f);
        ASSERT_EQ(pa.position.x, pb.position.x);
        ASSERT_EQ(pa.rotation.y, pb.rotation.y);
    }
    // Double the frequency gain runs the same shake twice as fast.
    CameraNoise* fast = engine.CreateObject("fast")->AddComponent<CameraNoise>();
    CameraNoise* slow = engine.CreateObject("slow")->AddComponent<CameraNoise>();
    fast->frequencyGain = 2;
    CameraPose last;
    // Twenty steps of 0.01 s at the default gain, taken as 1, and one step of 0.1 s at gain 2 both
    // cover 0.2 s of shake. The poses match up to rounding because the shake depends on the summed
    // time and not on the number of steps.
    for (int i = 0; i < 20; ++i) {
        last = slow->Shake(pose, 0.01f);
    }
    const CameraPose quick = fast->Shake(pose, 0.1f);
    EXPECT_NEAR(quick.position.x, last.position.x, 1e-5);
    EXPECT_NEAR(quick.position.z, last.position.z, 1e-5);
}

}  // namespace
}  // namespace sk
