// What one component may do to others while the engine walks its lists, and at destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace sk {
namespace {

using Log = std::vector<std::string>;

class Noter : public Component {
  public:
    Noter(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnCreate() override { Note("OnCreate"); }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnDestroyed() override { Note("OnDestroyed"); }

  private:
    void Note(const char* what) { log_.push_back(name_ + "." + what); }
    Log& log_;
    std::string name_;
};

// Runs `act` in its first OnFrame.
class Actor : public Component {
  public:
    std::function<void()> act;
    void OnFrame() override {
        if (act) {
            std::exchange(act, nullptr)();
        }
    }
};

struct WalkChange {
    std::string name;
    std::function<void(Engine&, Noter& later)> change;
    Log heard;  // by the later component, in that frame
};

class WalkChangeTest : public ::testing::TestWithParam<WalkChange> {
  protected:
    Log log;
    Engine engine;
};

// The actor was made first, so its OnFrame comes before the later one's in the same walk.
TEST_P(WalkChangeTest, ALaterComponentChangedByAnEarlierOne) {
    auto* actor = engine.CreateObject("actor")->AddComponent<Actor>();
    auto* later = engine.CreateObject("later")->AddComponent<Noter>(log, "later");
    engine.Frame(0.01f);
    log.clear();
    actor->act = [&] { GetParam().change(engine, *later); };
    engine.Frame(0.01f);
    EXPECT_EQ(log, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, WalkChangeTest,
    ::testing::Values(WalkChange{"DisabledMissesItsTurn",
                                 [](Engine&, Noter& c) { c.setEnabled(false); },
                                 {"later.OnDisabled"}},
                      WalkChange{"DisabledAndEnabledAgainKeepsItsTurn",
                                 [](Engine&, Noter& c) {
                                     c.setEnabled(false);
                                     c.setEnabled(true);
                                 },
                                 {"later.OnDisabled", "later.OnEnabled", "later.OnFrame"}},
                      WalkChange{"ObjectSwitchedOffAndOnKeepsItsTurn",
                                 [](Engine&, Noter& c) {
                                     c.object().SetActive(false);
                                     c.object().SetActive(true);
                                 },
                                 {"later.OnDisabled", "later.OnEnabled", "later.OnFrame"}},
                      WalkChange{"DestroyedHasTheWholeFrame",
                                 [](Engine& e, Noter& c) { e.Destroy(&c.object()); },
                                 {"later.OnFrame", "later.OnDisabled", "later.OnDestroyed"}}),
    [](const ::testing::TestParamInfo<WalkChange>& info) { return info.param.name; });

// Adds to `target` while it is destroyed: a component, or a child with one.
class Mourner : public Component {
  public:
    Mourner(Log& log, SceneObject& target, bool child)
        : log_(log), target_(target), child_(child) {}
    void OnDestroyed() override {
        SceneObject* on = child_ ? engine().CreateObject("child", &target_.transform()) : &target_;
        on->AddComponent<Noter>(log_, "late");
    }

  private:
    Log& log_;
    SceneObject& target_;
    bool child_;
};

class DestructionAdditionTest : public ::testing::TestWithParam<bool> {
  protected:
    Log log;
    Engine engine;
};

// The target goes first in the end of frame; what is added to it afterwards must go with it,
// never live on in a list after its object is freed.
TEST_P(DestructionAdditionTest, WhatIsAddedToADyingObjectGoesUnbornWithIt) {
    SceneObject* target = engine.CreateObject("target");
    SceneObject* mourner = engine.CreateObject("mourner");
    mourner->AddComponent<Mourner>(log, *target, GetParam());
    engine.Frame(0.01f);
    engine.Destroy(target);
    engine.Destroy(mourner);
    engine.Frame(0.01f);
    engine.Frame(0.01f);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(engine.objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engine, DestructionAdditionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AChild" : "AComponent";
                         });

// A sibling switched back on by another's OnDisabled still hears OnDisabled before it goes.
class Reviver : public Component {
  public:
    Component* sibling = nullptr;
    void OnDisabled() override { sibling->setEnabled(true); }
};

TEST(DestructionTest, AComponentReenabledDuringItsObjectsDestructionIsDisabledFirst) {
    Log log;
    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    auto* noter = o->AddComponent<Noter>(log, "n");  // first: the disabling pass is past it
    o->AddComponent<Reviver>()->sibling = noter;
    noter->setEnabled(false);
    engine.Frame(0.01f);
    log.clear();
    engine.Destroy(o);
    engine.Frame(0.01f);
    EXPECT_EQ(log, (Log{"n.OnEnabled", "n.OnDisabled", "n.OnDestroyed"}));
}

}  // namespace
}  // namespace sk
