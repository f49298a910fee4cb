/*
 * Computes world poses from the parent chain and keeps the hierarchy's links in step. World
 * setters convert into the parent's space and store local values, whose setters stamp the change.
 * A transform sits in exactly one ordered list, its parent's children or the engine's roots, and
 * reparenting moves it between them before telling the engine that active state may differ.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/engine.h"

namespace sk {

Transform::~Transform() = default;

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion world) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vector3 Transform::worldScale() const {
    return parent_ ? Scale(parent_->worldScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Scale(worldScale(), local);
}

// Undoes TransformPoint in reverse order: move, rotation, then scale. At position 10 with scale 2
// and no rotation, world x 16 gives (16 - 10) / 2 = 3. An axis with zero scale has no inverse and
// gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = worldScale();
    const Vector3 unrotated = rotation().inverse() * (world - position());
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

void Transform::Rotate(Vector3 eulerDegrees) {
    setLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    const Vector3 dir = worldTarget - position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (dir.sqrMagnitude() > 0) {
        setRotation(Quaternion::LookRotation(dir, up));
    }
}

// Moving a parent does not stamp its children, so the ancestors are checked here: an own stamp of
// 5 under a parent stamped 9 gives 9.
uint64_t Transform::lastWorldChange() const {
    uint64_t latest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        latest = std::max(latest, t->stamp_);
    }
    return latest;
}

// Leaves the transform in neither list, so the caller must add it to one. parent_ is cleared only
// after it has told which list to leave.
void Transform::Detach() {
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        owner_.engine().RemoveRoot(*this);
    }
    parent_ = nullptr;
    stamp_ = ++changes_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    assert(!(parent && parent->IsChildOf(*this)) && "an object cannot become its own child");
    // Still refuses a cycle where asserts are compiled out; a cycle would make every walk up the
    // parents endless.
    if (parent && parent->IsChildOf(*this)) {
        return;
    }
    // The world pose must be read before Detach, while the old parent still counts.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = worldScale();
    Detach();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        owner_.engine().AddRoot(*this);
    }
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        if (parent) {
            // World scale 6 under a parent of scale 2 becomes local scale 3.
            const Vector3 ps = parent->worldScale();
            auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
            setLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
        } else {
            setLocalScale(scale);
        }
    }
    owner_.engine().ActiveChanged(owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.engine().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        std::erase(parent_->children_, this);
        // Clamped after the erase, when the list is one shorter: of 3 children, index 3 becomes 2,
        // which is the end.
        index = std::clamp(index, 0, parent_->childCount());
        parent_->children_.insert(parent_->children_.begin() + index, this);
    } else {
        Engine& e = owner_.engine();
        e.RemoveRoot(*this);
        e.AddRoot(*this, std::max(index, 0));
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount()
                            : static_cast<int>(owner_.engine().roots().size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_) {
        if (c->object().name() == childName) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace sk
