/*
 * Fixes the order in which the engine calls components and the moment at which objects come and
 * go. Recorder components write their calls into one shared log; each test drives the engine with
 * Frame and compares what Take returns with an exact list. Creation and enabling happen at once
 * for an active object outside a scene load, while first-frame calls wait for the next frame.
 * Scene loads asked for with LoadScene, and destruction, wait for the end of the frame, and until
 * then a Ref still finds its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace sk {
namespace {

// Writes every lifecycle call into a shared log as "<name>.<call>".
class Recorder : public Component {
  public:
    // The log is held by reference, so it must outlive the component, including the OnDisabled and
    // OnDestroyed calls made at teardown.
    explicit Recorder(std::vector<std::string>& log, std::string name = "r")
        : log_(log), name_(std::move(name)) {}
    void OnCreate() override { Note("OnCreate"); }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFixedStep() override { Note("OnFixedStep"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnDestroyed() override { Note("OnDestroyed"); }

  private:
    void Note(const char* what) { log_.push_back(name_ + "." + what); }
    std::vector<std::string>& log_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;  // before the engine: its teardown still writes here
    Engine engine;

    // The default step is long enough for exactly one OnFixedStep in these tests, which is why the
    // expected lists hold it once per frame.
    void Frame(float dt = 0.02f) { engine.Frame(dt); }
    // Hands over the log and leaves it empty, so each expectation sees only the calls made since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, OneObjectAcrossASceneLoad) {
    engine.scenes().Add({"a", [this](Engine& e) {
                             e.CreateObject("obj")->AddComponent<Recorder>(log);
                             log.push_back("populated");
                         }});
    engine.sceneLoaded().Connect(
        [this](int index) { log.push_back("loaded " + std::to_string(index)); });
    engine.LoadScene(0);
    // The load runs at the end of this frame, after the updates, so the new object gets no frame
    // calls until the next one.
    Frame();
    // Created and enabled only once the whole scene exists, and heard of before any first frame.
    EXPECT_EQ(Take(), (Log{"populated", "r.OnCreate", "r.OnEnabled", "loaded 0"}));
    Frame(0.02f);
    EXPECT_EQ(Take(), (Log{"r.OnFirstFrame", "r.OnFixedStep", "r.OnFrame", "r.OnLateFrame"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneAndKeepsPersistentObjects) {
    Ref<SceneObject> kept, gone, keptChild;
    engine.scenes().Add({"a", [&](Engine& e) {
                             SceneObject* k = e.CreateObject("kept");
                             k->AddComponent<Recorder>(log, "kept");
                             keptChild = e.CreateObject("child", &k->transform());
                             // Only the parent is marked; the child stays because it hangs below
                             // it.
                             e.KeepAcrossLoads(k);
                             kept = k;
                             gone = e.CreateObject("gone");
                             gone->AddComponent<Recorder>(log, "gone");
                         }});
    engine.scenes().Add({"b", [](Engine& e) { e.CreateObject("new"); }});
    // Loads on the spot, unlike LoadScene below, so the refs are filled before the first frame.
    engine.LoadSceneNow(0);
    Frame();
    Take();
    engine.LoadScene(1);
    EXPECT_TRUE(gone);  // the load waits for the end of the frame
    Frame();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(gone);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    const Log l = Take();
    EXPECT_NE(std::find(l.begin(), l.end(), "gone.OnDestroyed"), l.end());
    // A kept object is not even switched off and on again during the load.
    EXPECT_EQ(std::find(l.begin(), l.end(), "kept.OnDisabled"), l.end());
    // The child is not a root, so two remain: the kept object first, then the one the second scene
    // made.
    ASSERT_EQ(engine.roots().size(), 2u);
    EXPECT_EQ(engine.roots()[1]->object().name(), "new");
}

// Destroys its own object as soon as it is created, as a manager's second copy does.
class SelfDestroyer : public Recorder {
  public:
    using Recorder::Recorder;
    void OnCreate() override {
        Recorder::OnCreate();
        // Destroy only marks the object here, so OnEnabled still follows OnCreate and the teardown
        // calls come after the whole scene has been created.
        engine().Destroy(&object());
    }
};

TEST_F(LifecycleTest, AnObjectThatDestroysItselfOnArrivalIsGoneBeforeTheLoadIsHeard) {
    engine.scenes().Add({"a", [this](Engine& e) {
                             e.CreateObject("copy")->AddComponent<SelfDestroyer>(log, "copy");
                             e.CreateObject("stays")->AddComponent<Recorder>(log, "stays");
                         }});
    engine.sceneLoaded().Connect([this](int) {
        // The count is taken inside the handler, so it shows that the copy had already left the
        // roots when the load was announced.
        log.push_back("loaded with " + std::to_string(engine.roots().size()) + " roots");
    });
    engine.LoadScene(0);
    Frame();
    EXPECT_EQ(Take(), (Log{"copy.OnCreate", "copy.OnEnabled", "stays.OnCreate", "stays.OnEnabled",
                           "copy.OnDisabled", "copy.OnDestroyed", "loaded with 1 roots"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"stays.OnFirstFrame", "stays.OnFixedStep", "stays.OnFrame",
                           "stays.OnLateFrame"}));
}

TEST_F(LifecycleTest, ASceneOutsideTheBuildIsRefused) {
    engine.scenes().Add({"only", [](Engine& e) { e.CreateObject("o"); }});
    engine.LoadSceneNow(0);
    // With one scene added, 0 is the only valid index: -1 lies below the range, 1 is the first
    // past its end and 7 is well beyond.
    for (int index : {-1, 1, 7}) {
        engine.LoadScene(index);
        Frame();
        EXPECT_EQ(engine.activeSceneIndex(), 0) << index;
        EXPECT_EQ(engine.roots().size(), 1u);
    }
}

TEST_F(LifecycleTest, InactiveObjectWaitsToBeCreatedUntilFirstActivated) {
    SceneObject* o = engine.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Recorder>(log);
    Frame();
    EXPECT_TRUE(Take().empty());
    // Activation makes the postponed OnCreate call right here and does not wait for a frame; only
    // OnFirstFrame does.
    o->SetActive(true);
    EXPECT_EQ(Take(), (Log{"r.OnCreate", "r.OnEnabled"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"r.OnFirstFrame", "r.OnFixedStep", "r.OnFrame", "r.OnLateFrame"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Log{"r.OnDisabled", "r.OnEnabled"}));  // OnCreate and OnFirstFrame only once
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeButNotAnInactiveChild) {
    SceneObject* parent = engine.CreateObject("p");
    SceneObject* child = engine.CreateObject("c", &parent->transform());
    SceneObject* sleeping = engine.CreateObject("s", &parent->transform());
    sleeping->SetActive(false);
    child->AddComponent<Recorder>(log, "c");
    sleeping->AddComponent<Recorder>(log, "s");
    // Drops the OnCreate and OnEnabled of c. The recorder on s has logged nothing, since its
    // object was inactive when it was added.
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Log{"c.OnDisabled"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by the parent, which is how it comes back when the parent
    // does while s, switched off itself, stays off.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"c.OnEnabled"}));
    EXPECT_FALSE(sleeping->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFramesAndStartsWhenEnabled) {
    SceneObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(log);
    // The component was created and enabled as it was added, so switching it off now logs
    // OnDisabled, and the frame that follows adds nothing.
    r->setEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Log{"r.OnCreate", "r.OnEnabled", "r.OnDisabled"}));
    r->setEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"r.OnEnabled", "r.OnFirstFrame", "r.OnFixedStep", "r.OnFrame",
                           "r.OnLateFrame"}));
}

// Adds a recorder to its own object during OnFrame.
class Spawner : public Component {
  public:
    explicit Spawner(std::vector<std::string>& log) : log_(log) {}
    void OnFrame() override {
        // Without this guard each frame would add one more recorder.
        if (!done_) {
            done_ = true;
            object().AddComponent<Recorder>(log_, "late");
        }
    }

  private:
    std::vector<std::string>& log_;
    bool done_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringAWalkStartsNextFrame) {
    engine.CreateObject("o")->AddComponent<Spawner>(log);
    Frame();
    // The new component is created and enabled in the middle of the walk, yet gets neither OnFrame
    // nor OnLateFrame in that same frame.
    EXPECT_EQ(Take(), (Log{"late.OnCreate", "late.OnEnabled"}));
    Frame();
    EXPECT_EQ(Take(),
              (Log{"late.OnFirstFrame", "late.OnFixedStep", "late.OnFrame", "late.OnLateFrame"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderWhateverTheEnableHistory) {
    SceneObject* o = engine.CreateObject("o");
    auto* a = o->AddComponent<Recorder>(log, "a");
    o->AddComponent<Recorder>(log, "b");
    // Uses up both OnFirstFrame calls, so that the last frame logs plain updates only.
    Frame();
    a->setEnabled(false);
    a->setEnabled(true);
    Take();
    Frame(0.001f);  // too short for a fixed step
    // Had enabling put a at the end of the update list, b would come first. Each phase also runs
    // for both components before the next phase starts.
    EXPECT_EQ(Take(), (Log{"a.OnFrame", "b.OnFrame", "a.OnLateFrame", "b.OnLateFrame"}));
}

TEST_F(LifecycleTest, DestructionEmptiesRefsAtTheEndOfTheFrameNotBefore) {
    SceneObject* o = engine.CreateObject("o");
    SceneObject* child = engine.CreateObject("child", &o->transform());
    Ref<SceneObject> ref(o);
    Ref<SceneObject> childRef(child);
    Ref<Recorder> comp(child->AddComponent<Recorder>(log));
    Frame();
    Take();
    engine.Destroy(o);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(comp);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    const Log l = Take();
    // Guards the step back of two entries below. Only the last two matter, as the frame logged
    // ordinary updates before them.
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ((Log(l.end() - 2, l.end())), (Log{"r.OnDisabled", "r.OnDestroyed"}));
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(LifecycleTest, RefNeverResolvesToANewObjectInAReusedSlot) {
    SceneObject* o = engine.CreateObject("old");
    Ref<SceneObject> old(o);
    engine.Destroy(o);
    Frame();
    // Several new objects give the freed slot a chance to be taken again; a ref that remembered
    // just the slot would then find one of them.
    for (int i = 0; i < 8; ++i) {
        engine.CreateObject("new");
    }
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionFollowsScaledTime) {
    SceneObject* o = engine.CreateObject("o");
    Ref<SceneObject> ref(o);
    engine.Destroy(o, 0.5f);
    // Four frames of 0.1 make 0.4 of the 0.5 seconds. The paused frame adds 1 times 0, so nothing,
    // and the last 0.1 completes the delay.
    for (int i = 0; i < 4; ++i) {
        Frame(0.1f);
    }
    EXPECT_TRUE(ref);
    engine.clock().timeScale = 0;
    Frame(1.f);
    EXPECT_TRUE(ref);
    engine.clock().timeScale = 1;
    Frame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(log);
    Ref<Recorder> ref(r);
    engine.Destroy(r);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->components().empty());
    // It still has the whole frame in which it was destroyed.
    EXPECT_EQ(Take(), (Log{"r.OnCreate", "r.OnEnabled", "r.OnFirstFrame", "r.OnFixedStep",
                           "r.OnFrame", "r.OnLateFrame", "r.OnDisabled", "r.OnDestroyed"}));
}

TEST(RefTest, StaticRefOutlivesTheEngine) {
    static Ref<SceneObject> instance;
    {
        Engine engine;
        instance = engine.CreateObject("manager");
        EXPECT_TRUE(instance);
    }
    // The ref is read after the engine is gone, so it must answer empty without an engine to ask.
    EXPECT_FALSE(instance);
}

}  // namespace
}  // namespace sk
