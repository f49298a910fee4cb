#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/rotate_around_script.h"
#include "game/presentation/rotate_around_y.h"

namespace skirmish {
namespace {

using sk::Vector3;

struct Spin {
    const char* name;
    bool aroundY;
    float speed;    // 0: the type's default
    float degrees;  // turned in one second of game time
};

class SpinTest : public ::testing::TestWithParam<Spin> {
  protected:
    // A spinner tilted 90 degrees about x, so that its own axes differ from the world's.
    void SetUp() override {
        object->transform().setLocalRotation(kTilt);
        if (GetParam().aroundY) {
            auto* spin = object->AddComponent<RotateAroundY>();
            spin->_custom_speed = GetParam().speed != 0 ? GetParam().speed : spin->_custom_speed;
        } else {
            auto* spin = object->AddComponent<RotateAroundScript>();
            spin->_custom_speed = GetParam().speed != 0 ? GetParam().speed : spin->_custom_speed;
        }
    }
    void TearDown() override { sk::Time::setTimeScale(1); }

    void Second() {
        for (int i = 0; i < 50; ++i) {
            engine.Frame(0.02f);
        }
    }
    // Turned by the case's degrees about its own axis, after the tilt.
    void ExpectTurned() const {
        const float a = GetParam().degrees;
        const sk::Quaternion want =
            kTilt * sk::Quaternion::Euler(GetParam().aroundY ? Vector3{0, a, 0} : Vector3{0, 0, a});
        EXPECT_NEAR(sk::Quaternion::Angle(object->transform().localRotation(), want), 0, 1e-2f);
    }

    const sk::Quaternion kTilt = sk::Quaternion::Euler(90, 0, 0);
    sk::Engine engine;
    sk::SceneObject* object = engine.CreateObject("spinner");
};

TEST_P(SpinTest, TurnsAboutItsOwnAxisByTwentyTimesItsSpeedEachSecond) {
    Second();
    ExpectTurned();
}

TEST_P(SpinTest, StandsStillWhileTimeIsStopped) {
    Second();  // the first frame is not a turn of its own
    sk::Time::setTimeScale(0);
    Second();
    ExpectTurned();
}

INSTANTIATE_TEST_SUITE_P(Spinners, SpinTest,
                         ::testing::Values(Spin{"ScriptDefault", false, 0, 2},
                                           Spin{"ScriptFaster", false, 3, 60},
                                           Spin{"AroundYDefault", true, 0, 20},
                                           Spin{"AroundYFaster", true, 4, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skirmish
