// An object of a scene: name, tag, layer, active flag, transform and components. The engine
// owns every SceneObject and each object owns its components; game code holds Refs.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/tag.h"
#include "engine/scene/transform.h"

namespace sk {

class SceneObject final : public Object {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    TagId tagId() const { return tag_; }
    std::string_view tag() const { return Tags::Name(tag_); }
    void setTag(std::string_view tag) { tag_ = Tags::Id(tag); }
    void setTagId(TagId tag) { tag_ = tag; }
    bool CompareTag(TagId tag) const { return tag_ == tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == Tags::Find(tag); }
    int layer() const { return layer_; }  // 0..31
    void setLayer(int layer);
    // Counts every layer change of any object: the physics world's pair filters are still good
    // while this has not moved.
    static uint64_t layerChangeCount() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Survives every scene load (a root object only; a child goes with its root).
    bool persistent() const { return persistent_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    // False until the engine has brought the object to life (a scene or clone still being built).
    bool live() const { return live_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), CallbacksOf<T>());
        return raw;
    }
    // Adds an already built component whose per-frame hooks are `callbacks` (CallbacksOf<T>).
    Component* Attach(std::unique_ptr<Component> component, uint8_t callbacks);
    // Room for `count` components in all, for a builder that knows how many will come.
    void ReserveComponents(size_t count) { components_.reserve(count); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !c->destroying_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !c->destroying_) {
                out.push_back(t);
            }
        }
    }
    // This object, then its descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return Walk<T>(*this, includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        WalkAll<T>(*this, includeInactive, out);
    }
    // This object, then its parent, and so on up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->object().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    // A final type matches only itself, and comparing the dynamic type costs far less than a
    // cast that walks the class chain (component lookups run per widget while loading).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    template <class T>
    static T* Walk(const SceneObject& o, bool includeInactive) {
        if (!includeInactive && !o.activeInHierarchy_) {
            return nullptr;
        }
        if (T* c = o.GetComponent<T>()) {
            return c;
        }
        for (Transform* child : o.transform_.children()) {
            if (T* c = Walk<T>(child->object(), includeInactive)) {
                return c;
            }
        }
        return nullptr;
    }
    template <class T>
    static void WalkAll(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.activeInHierarchy_) {
            return;
        }
        o.GetComponents<T>(out);
        for (Transform* child : o.transform_.children()) {
            WalkAll<T>(child->object(), includeInactive, out);
        }
    }

    inline static uint64_t layerChanges_ = 0;

    Engine& engine_;
    std::string name_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    TagId tag_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool persistent_ = false;
    bool destroying_ = false;
};

}  // namespace sk
