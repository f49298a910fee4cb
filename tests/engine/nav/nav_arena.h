// A small navigation world for agent tests: an engine, its NavWorld, and helpers to place
// agents and run frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "tests/engine/nav/nav_test_boxes.h"

namespace sk::navtest {

constexpr float kFrame = 1.f / 60;

struct NavArena {
    Engine engine;
    NavWorld& world = engine.Service<NavWorld>();

    void Build(const std::vector<NavBox>& boxes) {
        std::string error;
        ASSERT_TRUE(world.Rebuild(boxes, &error)) << error;
    }

    NavAgent* Spawn(Vector3 at, const char* name = "agent") {
        SceneObject* o = engine.CreateObject(name);
        o->transform().setPosition(at);
        return o->AddComponent<NavAgent>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }

    // Runs frames, calling `watch` after each, until `done` holds (true) or `seconds` pass.
    bool RunUntil(const std::function<bool()>& done, float seconds,
                  const std::function<void()>& watch = {}) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Frame(kFrame);
            if (watch) {
                watch();
            }
            if (done()) {
                return true;
            }
        }
        return false;
    }
};

inline Vector3 PositionOf(const NavAgent* agent) {
    return agent->transform().position();
}

}  // namespace sk::navtest
