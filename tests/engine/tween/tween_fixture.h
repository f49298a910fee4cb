// An engine with a fixed 0.02 s frame and objects to tween.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"

namespace sk {

class TweenTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    Engine engine;

    Transform& NewTransform(Vector3 position = {}) {
        SceneObject* o = engine.CreateObject("tweened");
        o->transform().setPosition(position);
        return o->transform();
    }
    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
};

}  // namespace sk
