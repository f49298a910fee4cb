// Position node of a scene object: local position, rotation and scale under an optional parent,
// with ordered children. World values are composed from the parent chain on each read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace sk {

class SceneObject;

class Transform final : public Object {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform() override;

    SceneObject& object() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        stamp_ = ++changes_;
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q;
        stamp_ = ++changes_;
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        stamp_ = ++changes_;
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    Vector3 worldScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerDegrees);  // about the local axes
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as authored scenes expect when regrouping objects.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view childName) const;  // a direct child by name

    // Counts every pose or parent change of any transform: a cache of world poses (the physics
    // world's) is still good while this has not moved.
    static uint64_t changeCount() { return changes_; }
    // The changeCount() just after the last change of this transform's world pose: of its own
    // local pose or parent, or of an ancestor's. A cached world pose read after it is still good.
    uint64_t lastWorldChange() const;

  private:
    friend class Engine;
    void Detach();

    inline static uint64_t changes_ = 0;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    uint64_t stamp_ = 0;  // changeCount() at this transform's own last change
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace sk
