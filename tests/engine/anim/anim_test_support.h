// Shared by the animation tests: graphs from JSON text, a behaviour that writes what happens to
// a Journal component on its object, and a fixture that spawns controlled objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/anim/internal/animator_graph_loader.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/scene/engine.h"

namespace sk::anim_test {

// Parses with comments allowed, as content files are.
inline nlohmann::json Parse(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
}

inline std::string Describe(const ContentErrors& errors) {
    std::string out;
    for (const ContentError& e : errors) {
        out += e.ToString() + "\n";
    }
    return out;
}

inline std::shared_ptr<const AnimatorGraph> Graph(const std::string& text) {
    ContentErrors errors;
    std::optional<AnimatorGraph> graph = LoadAnimatorGraph(Parse(text), "test.json", errors);
    EXPECT_TRUE(graph.has_value() && errors.empty()) << Describe(errors);
    return graph ? std::make_shared<const AnimatorGraph>(std::move(*graph)) : nullptr;
}

class Journal : public Component {
  public:
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Writes "<label>.enter", "<label>.update" and "<label>.exit" to the object's Journal.
class Journaled : public StateBehaviour {
  public:
    std::string label = "unnamed";
    int updates = 0;

    static void Describe(RecordSchema<Journaled>& s) { s.Field("label", &Journaled::label); }

    void OnStateEnter(AnimationController& c) override { Write(c, ".enter"); }
    void OnStateUpdate(AnimationController& c) override {
        ++updates;
        Write(c, ".update");
    }
    void OnStateExit(AnimationController& c) override { Write(c, ".exit"); }

  private:
    void Write(AnimationController& c, const char* what) {
        if (auto* journal = c.object().GetComponent<Journal>()) {
            journal->lines.push_back(label + what);
        }
    }
};

using Lines = std::vector<std::string>;

class AnimTest : public ::testing::Test {
  protected:
    AnimTest() { StateBehaviourRegistry::Add<Journaled>("Journaled"); }

    // An object with a Journal and a controller running `graph`.
    AnimationController* Spawn(std::shared_ptr<const AnimatorGraph> graph,
                               const char* name = "opponent") {
        SceneObject* o = engine.CreateObject(name);
        o->AddComponent<Journal>();
        return o->AddComponent<AnimationController>(std::move(graph));
    }
    static Journal& JournalOf(AnimationController& c) {
        return *c.object().GetComponent<Journal>();
    }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }

    Engine engine;
};

}  // namespace sk::anim_test
