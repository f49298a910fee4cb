// The engine's lifecycle, one call per change of state.
//
// An object:
//   dormant     built but not yet live (a scene populating, a clone being made)
//   inactive    live, but it or an ancestor is switched off
//   active      live and active in the hierarchy
//   destroying  destroyed at the end of a frame; its memory goes in FreeDestroyed
//
//   dormant    --BringTreeToLife-->  active or inactive   its active components Activate
//   inactive   --Activate-------->   active               each component Activate
//   active     --Deactivate------>   inactive             each component Disable; routines end
//   any        --DestroyNow------>   destroying           each component DestroyNow, children too
//   destroying --FreeDestroyed--->   gone                 Refs read empty from here on
//
// A component:
//   waiting     attached; its object dormant or inactive since it was attached
//   created     OnCreate has run; not enabled, or its object inactive
//   enabled     OnEnabled has run; in its frame lists, queued for its first frame
//   started     OnFirstFrame has run: its per-frame hooks are called
//   destroyed   OnDestroyed has run (if it was ever created)
//
//   waiting          --Create----->   created     OnCreate
//   created          --Enable----->   enabled     OnEnabled; started again if it had started
//   enabled          --Start------>   started     OnFirstFrame, at the start of a frame
//   enabled, started --Disable---->   created     OnDisabled
//   any              --DestroyNow->   destroyed   OnDisabled if enabled, then OnDestroyed if
//                                                   created (one attached to a destroying
//                                                   object is destroyed at once, unborn)
//
// Activate(component) takes it as far as its flags allow: Create if it waits, then Enable if it
// and its object are on. Every hook may change any of this again; each call checks again after.
// Frame lists, signals and the other walked lists are SafeLists: see engine/core/safe_list.h.
#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/for_each_component.h"

namespace sk {
namespace {
Engine* current = nullptr;
constexpr uint8_t kListBits[] = {kHasFrame, kHasLateFrame, kHasFixedStep};
}  // namespace

Engine::Engine() {
    assert(!current && "one engine at a time");
    current = this;
    Time::Bind(&clock_);
}

Engine::~Engine() {
    for (Transform* root : roots_) {
        DestroyNow(root->object());
    }
    FreeDestroyed();
    scheduler_.Clear();
    for (FrameService*& s : services_) {
        s = nullptr;
    }
    extensions_.clear();
    Time::Bind(nullptr);
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame. Each step is one call; this is the only place their order is written.

void Engine::Frame(float realDelta) {
    inFrame_ = true;
    // Time first: every step of this frame reads the same clocks.
    clock_.BeginFrame(realDelta);
    // First frames before anything else, so every component has started before it is updated.
    RunFirstFrames();
    // Fixed steps catch the fixed clock up with game time; physics sees the OnFixedStep moves.
    RunFixedSteps();
    // OnFrame after physics, so it reads this frame's contacts and positions.
    Walk(kFrame, &Component::OnFrame);
    // Routines and timers after OnFrame: a wait of one frame resumes after the next OnFrame.
    scheduler_.Run();
    // Tweens after OnFrame and routines: a tween either of them starts moves this frame.
    Step(ServiceSlot::Tweens);
    // Animation after the game has set this frame's parameters and triggers.
    Step(ServiceSlot::Animation);
    // Navigation after animation: state behaviours set destinations, agents head there now.
    Step(ServiceSlot::Navigation);
    // OnLateFrame after everything that moves things, so followers see where they ended.
    Walk(kLateFrame, &Component::OnLateFrame);
    // Destruction last: others may still read the dead this frame.
    RunDestructions();
    // The scene load after that, so the old scene's objects have had their whole last frame.
    RunSceneLoad();
    inFrame_ = false;
}

void Engine::RunFirstFrames() {
    // Components enabled meanwhile are queued past `count`: they start next frame.
    const size_t count = startQueue_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = startQueue_[i].get()) {
            Start(*c);
        }
    }
    startQueue_.erase(startQueue_.begin(),
                      startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::RunFixedSteps() {
    while (clock_.NextFixedStep()) {
        clock_.inFixedStep = true;
        Walk(kFixedStep, &Component::OnFixedStep);
        Step(ServiceSlot::Physics);
        clock_.inFixedStep = false;
    }
}

void Engine::Step(ServiceSlot slot) {
    if (FrameService* s = services_[static_cast<int>(slot)]) {
        s->Step();
    }
}

void Engine::SetService(ServiceSlot slot, FrameService* service) {
    services_[static_cast<int>(slot)] = service;
}

// A component is in a list exactly while it is enabled; one not started yet waits its turn.
void Engine::Walk(List list, void (Component::*hook)()) {
    lists_[list].ForEach([hook](Component* c) {
        if (c->started_) {
            (c->*hook)();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Lifecycle: the transitions drawn at the top of this file.

void Engine::Activate(Component& c) {
    if (c.destroying_) {
        return;
    }
    if (!c.created_) {
        Create(c);
    }
    // OnCreate may have switched the object off, the component off, or destroyed it.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.object_->activeInHierarchy_) {
        Enable(c);
    }
}

void Engine::Create(Component& c) {
    c.created_ = true;
    c.OnCreate();
}

void Engine::Enable(Component& c) {
    c.live_ = true;
    for (int i = 0; i < kListCount; ++i) {
        if (c.callbacks_ & kListBits[i]) {
            lists_[i].Add(&c);
        }
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
    c.OnEnabled();
}

void Engine::Start(Component& c) {
    c.startQueued_ = false;
    // One disabled since it was queued waits until it is enabled again.
    if (c.live_ && !c.started_) {
        c.started_ = true;
        c.OnFirstFrame();
    }
}

void Engine::Disable(Component& c) {
    c.live_ = false;
    for (int i = 0; i < kListCount; ++i) {
        if (c.callbacks_ & kListBits[i]) {
            lists_[i].Remove(&c);
        }
    }
    c.OnDisabled();
}

void Engine::ComponentAdded(Component& c) {
    c.order_ = nextOrder_++;
    if (c.object_->destroying_) {
        // Its object is freed at the end of this destruction: it goes unborn with it.
        c.destroying_ = true;
    } else if (c.object_->live_ && c.object_->activeInHierarchy_) {
        Activate(c);
    }
}

void Engine::Activate(SceneObject& o) {
    o.activeInHierarchy_ = true;
    if (o.live_) {
        // By index: OnCreate may add components. It may also switch the object off again.
        for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
            Activate(*o.components_[i]);
        }
    }
    for (size_t i = 0; i < o.transform_.children_.size() && o.activeInHierarchy_; ++i) {
        SceneObject& child = o.transform_.children_[i]->object();
        if (child.activeSelf_ && !child.activeInHierarchy_) {
            Activate(child);
        }
    }
}

void Engine::Deactivate(SceneObject& o) {
    o.activeInHierarchy_ = false;
    ForEachComponent(o, [this](Component& c) {
        ++c.routineEpoch_;  // deactivation ends every routine the component runs
        if (c.live_) {
            Disable(c);
        }
    });
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        SceneObject& child = o.transform_.children_[i]->object();
        if (child.activeInHierarchy_) {
            Deactivate(child);
        }
    }
}

void Engine::ActiveChanged(SceneObject& o) {
    const Transform* parent = o.transform_.parent_;
    const bool shouldBe = o.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    if (shouldBe == o.activeInHierarchy_) {
        return;
    }
    if (shouldBe) {
        Activate(o);
    } else {
        Deactivate(o);
    }
}

void Engine::BringTreeToLife(SceneObject& o) {
    o.live_ = true;
    if (o.activeInHierarchy_) {
        for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
            Activate(*o.components_[i]);
        }
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        SceneObject& child = o.transform_.children_[i]->object();
        if (!child.live_) {
            BringTreeToLife(child);
        }
    }
}

// The scene's managers first, so the rest may find them when created; the scene's own pass
// then skips what is already created.
void Engine::CreateAheadOfScene(SceneObject& o) {
    if (!o.activeInHierarchy_) {
        return;
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.CreatedAheadOfItsScene() && !c.created_) {
            Activate(c);
        }
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        CreateAheadOfScene(o.transform_.children_[i]->object());
    }
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject* Engine::NewObject(std::string name, Transform* parent, bool live) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* o = objects_.back().get();
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
        o->activeInHierarchy_ = parent->object().activeInHierarchy_;
        live = live && parent->object().live_;
        // A child made under a dying parent would outlive its parent's transform.
        o->destroying_ = parent->object().destroying_;
    } else {
        AddRoot(o->transform_);
    }
    o->live_ = live && !loading_;
    return o;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

SceneObject* Engine::CreateDormant(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

void Engine::BringToLife(SceneObject& root) {
    if (!root.live_ && !loading_) {
        BringTreeToLife(root);
    }
}

void Engine::Destroy(SceneObject* object, float delay) {
    if (object) {
        destroyQueue_.push_back({Ref<Object>(object), clock_.time + std::max(delay, 0.f)});
    }
}

void Engine::Destroy(Component* component) {
    if (component) {
        destroyQueue_.push_back({Ref<Object>(component), clock_.time});
    }
}

void Engine::KeepAcrossLoads(SceneObject* object) {
    if (object) {
        object->transform_.root()->object().persistent_ = true;
    }
}

SceneObject* Engine::FindWithTag(TagId tag) const {
    for (const auto& o : objects_) {
        if (o->tag_ == tag && o->live_ && o->activeInHierarchy_) {
            return o.get();
        }
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    const TagId id = Tags::Find(tag);
    return id == Tags::kNone ? nullptr : FindWithTag(id);
}

void Engine::FindAllWithTag(TagId tag, std::vector<SceneObject*>& out) const {
    for (const auto& o : objects_) {
        if (o->tag_ == tag && o->live_ && o->activeInHierarchy_) {
            out.push_back(o.get());
        }
    }
}

void Engine::AddRoot(Transform& t, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(&t);
    } else {
        roots_.insert(roots_.begin() + index, &t);
    }
}

void Engine::RemoveRoot(Transform& t) {
    std::erase(roots_, &t);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::RunDestructions() {
    // Destruction callbacks may destroy more; those go in the same end of frame.
    bool any = false;
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (destroyQueue_[i].at > clock_.time + 1e-6) {
            continue;
        }
        Object* target = destroyQueue_[i].target.get();
        destroyQueue_[i].target.reset();
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            DestroyNow(*o);
            any = true;
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            DestroyNow(*c);
            any = true;
        }
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.target; });
    if (any) {
        FreeDestroyed();
    }
}

void Engine::DestroyNow(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
    if (!c.object_->destroying_) {
        doomed_.push_back(c.object_);
    }
    ++c.routineEpoch_;
    if (c.live_) {
        Disable(c);
    }
    if (c.created_) {
        c.OnDestroyed();
    }
}

void Engine::DestroyNow(SceneObject& o) {
    if (o.destroying_) {
        return;
    }
    o.destroying_ = true;
    doomed_.push_back(&o);
    // Every component is disabled before any is destroyed, so no OnDestroyed meets a sibling
    // still enabled. By index: a hook may add components (they are destroyed unborn).
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        ++c.routineEpoch_;
        if (c.live_) {
            Disable(c);
        }
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        DestroyNow(*o.components_[i]);
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        DestroyNow(o.transform_.children_[i]->object());
    }
}

void Engine::FreeDestroyed() {
    bool objectsGo = false;
    for (SceneObject* o : doomed_) {
        if (o->destroying_) {
            objectsGo = true;
            Transform& t = o->transform_;
            if (!t.parent_) {
                RemoveRoot(t);
            } else if (!t.parent_->object().destroying_) {
                std::erase(t.parent_->children_, &t);
            }
        } else {
            std::erase_if(o->components_, [](const auto& c) { return c->destroying_; });
        }
    }
    doomed_.clear();
    if (objectsGo) {
        std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        Log::Warning("no scene " + std::to_string(buildIndex) + " in the build of " +
                     std::to_string(scenes_.count()));
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
    assert(!inFrame_ && "LoadSceneNow runs between frames; use LoadScene inside one");
    LoadNow(buildIndex);
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    return activeScene_ < 0 ? none : scenes_.at(activeScene_).name;
}

void Engine::RunSceneLoad() {
    if (pendingScene_ >= 0) {
        LoadNow(std::exchange(pendingScene_, -1));
    }
}

void Engine::LoadNow(int buildIndex) {
    for (Transform* root : std::vector<Transform*>(roots_)) {
        if (!root->object().persistent_) {
            DestroyNow(root->object());
        }
    }
    FreeDestroyed();
    RunDestructions();

    const size_t firstNew = roots_.size();
    loading_ = true;
    scenes_.at(buildIndex).populate(*this);
    loading_ = false;
    const std::vector<Transform*> newRoots(roots_.begin() + static_cast<std::ptrdiff_t>(firstNew),
                                           roots_.end());
    for (Transform* root : newRoots) {
        CreateAheadOfScene(root->object());
    }
    scenePopulated_.Raise(buildIndex);
    // Created and enabled together, in the scene's order, before anyone hears of the load.
    for (Transform* root : newRoots) {
        if (!root->object().live_) {
            BringTreeToLife(root->object());
        }
    }
    // A newcomer that refused to stay (a one-instance manager's second copy) destroyed itself
    // in this end of frame: it goes before the load is announced and never sees a first frame.
    RunDestructions();
    activeScene_ = buildIndex;
    sceneLoaded_.Raise(buildIndex);
}

}  // namespace sk
