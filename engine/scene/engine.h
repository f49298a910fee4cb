// The engine: owns the scene objects, the clocks, the routine scheduler and the scene list,
// and runs frames. One engine is current at a time (tests make one each); the static facades
// (Time, Engine::Current) read it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/safe_list.h"
#include "engine/core/time.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_list.h"
#include "engine/scene/scene_object.h"
#include "engine/signal/signal.h"

namespace sk {

// A service that advances once per frame (or per fixed step) at its place in the frame.
class FrameService {
  public:
    virtual ~FrameService() = default;
    virtual void Step() = 0;
};

enum class ServiceSlot { Physics, Tweens, Animation, Navigation, Count };

// Base of a per-engine service (the physics world, the tween runner...). Made on first use by
// Engine::Service<S>(), destroyed with the engine after its objects.
class EngineService {
  public:
    virtual ~EngineService() = default;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- Objects ---
    // A new live root or child object (OnCreate/OnEnabled run as components are added).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A new object that stays dormant, with its components waiting, until BringToLife(root):
    // how scenes and clones are built before anything in them runs.
    SceneObject* CreateDormant(std::string name, Transform* parent = nullptr);
    void BringToLife(SceneObject& root);
    // Destroys at the end of this frame, or `delay` scaled seconds from now. Refs to it read
    // empty from then on, not before.
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);
    void KeepAcrossLoads(SceneObject* object);

    SceneObject* FindWithTag(TagId tag) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(TagId tag, std::vector<SceneObject*>& out) const;
    // The first of type T among the live objects, in hierarchy order.
    template <class T>
    T* FindOne(bool includeInactive = false) const {
        for (Transform* root : roots_) {
            if (T* c = root->object().GetComponentInChildren<T>(includeInactive)) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // --- Scenes ---
    SceneList& scenes() { return scenes_; }
    // Takes effect at the end of the frame.
    void LoadScene(int buildIndex);
    // Loads at once; only between frames (the runner's start-up).
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;
    Signal<int>& sceneLoaded() { return sceneLoaded_; }
    // Raised in a load once the new scene's objects are all made and its managers created, before
    // the rest of it comes to life: a service may start here, on the side, work the load needs.
    Signal<int>& scenePopulated() { return scenePopulated_; }
    // Raised whenever an object's own active flag changes (the runner's trace listens).
    Signal<SceneObject&>& activeChanged() { return activeChanged_; }

    // --- Time and frames ---
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    void SetService(ServiceSlot slot, FrameService* service);
    // The engine's one S, made on first use as S(Engine&).
    template <class S>
    S& Service() {
        std::unique_ptr<EngineService>& slot = extensions_[std::type_index(typeid(S))];
        if (!slot) {
            slot = std::make_unique<S>(*this);
        }
        return static_cast<S&>(*slot);
    }
    template <class S>
    S* FindService() const {
        auto it = extensions_.find(std::type_index(typeid(S)));
        return it == extensions_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // Runs one frame of `realDelta` seconds.
    void Frame(float realDelta);
    int64_t frameCount() const { return clock_.frameCount; }

  private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    enum List { kFrame, kLateFrame, kFixedStep, kListCount };
    using CallbackList = SafeList<Component*, ByCreationOrder>;
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };

    // The lifecycle's transitions; the state machine is drawn at the top of engine.cpp.
    SceneObject* NewObject(std::string name, Transform* parent, bool live);
    void BringTreeToLife(SceneObject& object);
    void CreateAheadOfScene(SceneObject& object);
    void ComponentAdded(Component& c);
    void ActiveChanged(SceneObject& object);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void Activate(Component& c);
    void Create(Component& c);
    void Enable(Component& c);
    void Start(Component& c);
    void Disable(Component& c);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void FreeDestroyed();

    // The frame's steps.
    void Walk(List list, void (Component::*hook)());
    void RunFirstFrames();
    void RunFixedSteps();
    void RunDestructions();
    void RunSceneLoad();
    void LoadNow(int buildIndex);
    void AddRoot(Transform& t, int index = -1);
    void RemoveRoot(Transform& t);
    void Step(ServiceSlot slot);

    Clock clock_;
    Scheduler scheduler_{clock_};
    SceneList scenes_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    CallbackList lists_[kListCount];
    std::vector<Ref<Component>> startQueue_;
    std::vector<PendingDestroy> destroyQueue_;
    // Objects destroyed, or with a component destroyed, since the last FreeDestroyed: it visits
    // these alone rather than every object.
    std::vector<SceneObject*> doomed_;
    FrameService* services_[static_cast<int>(ServiceSlot::Count)] = {};
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> extensions_;
    Signal<int> sceneLoaded_;
    Signal<int> scenePopulated_;
    Signal<SceneObject&> activeChanged_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    uint64_t nextOrder_ = 1;
    bool loading_ = false;  // objects made while a scene populates stay dormant until it ends
    bool inFrame_ = false;
};

}  // namespace sk
