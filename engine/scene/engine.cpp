#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/log.h"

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
    Reap();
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
// The frame. Each phase is one call; this is the only place their order is written.

void Engine::Frame(float realDelta) {
    inFrame_ = true;
    clock_.BeginFrame(realDelta);
    // First frames before anything else, so every component has started before it is updated.
    RunStarts();
    // Fixed steps catch the fixed clock up with game time; physics sees the OnFixedStep moves.
    RunFixedSteps();
    Walk(kFrame, &Component::OnFrame);
    // Routines and timers after OnFrame: a wait of one frame resumes after the next OnFrame.
    scheduler_.Run();
    Step(ServiceSlot::Tweens);
    // Animation after the game has set this frame's parameters and triggers.
    Step(ServiceSlot::Animation);
    Step(ServiceSlot::Navigation);
    Walk(kLateFrame, &Component::OnLateFrame);
    // Destruction last: others may still read the dead this frame.
    RunDestructions();
    // The scene load after that, so the old scene's objects have had their whole last frame.
    RunSceneLoad();
    inFrame_ = false;
}

void Engine::RunStarts() {
    const size_t count = startQueue_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = startQueue_[i].get();
        if (!c) {
            continue;
        }
        c->startQueued_ = false;
        // One disabled since it was queued waits until it is enabled again.
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->OnFirstFrame();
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

// ---------------------------------------------------------------------------------------------
// Callback lists. A walk never changes its list: components that join wait in `pending` and
// ones that leave are only marked (live_ false), until Settle.

void Engine::Walk(List list, void (Component::*hook)()) {
    CallbackList& l = lists_[list];
    Settle(l);
    for (Component* c : l.items) {
        if (c->live_ && c->started_) {
            (c->*hook)();
        }
    }
}

void Engine::Settle(CallbackList& l) {
    if (!l.dirty) {
        return;
    }
    const uint8_t bit = kListBits[&l - lists_];
    std::erase_if(l.items, [bit](Component* c) {
        if (c->live_ && !c->destroying_) {
            return false;
        }
        c->listed_ &= static_cast<uint8_t>(~bit);
        return true;
    });
    for (Component* c : l.pending) {
        if (c->live_ && !c->destroying_ && !(c->listed_ & bit)) {
            c->listed_ |= bit;
            // Creation order, so the order of calls does not depend on enable history.
            auto at = std::upper_bound(
                l.items.begin(), l.items.end(), c,
                [](const Component* a, const Component* b) { return a->order_ < b->order_; });
            l.items.insert(at, c);
        }
    }
    l.pending.clear();
    l.dirty = false;
}

void Engine::Join(Component& c) {
    for (int i = 0; i < kListCount; ++i) {
        if (c.callbacks_ & kListBits[i]) {
            lists_[i].pending.push_back(&c);
            lists_[i].dirty = true;
        }
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::Enliven(Component& c) {
    if (c.destroying_) {
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // OnCreate may have switched the object off, the component off, or destroyed it.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.object_->activeInHierarchy_) {
        Enable(c);
    }
}

void Engine::Enable(Component& c) {
    c.live_ = true;
    Join(c);
    c.OnEnabled();
}

void Engine::Disable(Component& c) {
    c.live_ = false;
    for (int i = 0; i < kListCount; ++i) {
        if (c.listed_ & kListBits[i]) {
            lists_[i].dirty = true;
        }
    }
    c.OnDisabled();
}

void Engine::ComponentAdded(Component& c) {
    c.order_ = nextOrder_++;
    if (c.object_->live_ && c.object_->activeInHierarchy_) {
        Enliven(c);
    }
}

void Engine::Activate(SceneObject& o) {
    o.activeInHierarchy_ = true;
    if (o.live_) {
        // By index: OnCreate may add components.
        for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
            Enliven(*o.components_[i]);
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
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        ++c.routineEpoch_;  // deactivation ends every routine the component runs
        if (c.live_) {
            Disable(c);
        }
    }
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
            Enliven(*o.components_[i]);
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
            Enliven(c);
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
        Reap();
    }
}

void Engine::DestroyNow(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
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
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        ++c.routineEpoch_;
        if (c.live_) {
            Disable(c);
        }
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.destroying_) {
            c.destroying_ = true;
            if (c.created_) {
                c.OnDestroyed();
            }
        }
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        DestroyNow(o.transform_.children_[i]->object());
    }
}

void Engine::Reap() {
    for (CallbackList& l : lists_) {
        l.dirty = true;
        Settle(l);
    }
    for (auto& o : objects_) {
        if (o->destroying_) {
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
    std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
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
    Reap();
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
