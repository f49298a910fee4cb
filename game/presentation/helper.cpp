/*
 * Moves, turns and scales objects over time, and answers two small lookups: nearest collider and
 * colour by name. Each simple transition pairs a motion struct with RunTimed: the public method
 * packs its arguments into the struct, Begin() prepares it once the routine runs, and Write(t) is
 * called once per frame with t growing to 1. FadeIn has its own loop because it walks several
 * children with pauses between them. Motions hold Ref handles and test them before use, since
 * objects may be destroyed between frames.
 */
#include "game/presentation/helper.h"

#include <array>
#include <limits>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace skirmish {

using sk::Ref;
using sk::SceneObject;
using sk::TimedRoutine;
using sk::Transform;
using sk::Vector3;

namespace {

// Each motion captures its start values in Begin() and writes one value per step in Write(t).
// Both return false once an object they need is gone, which ends the routine.

struct ScaleMotion {
    Ref<SceneObject> object;
    // Both ends come from the caller; the object's own scale is not read and the first write
    // replaces it.
    Vector3 from, to;

    bool Begin() const { return static_cast<bool>(object); }
    bool Write(float t) const {
        if (!object) {
            return false;
        }
        object->transform().setLocalScale(sk::Lerp(from, to, t));
        return true;
    }
};

struct RotationMotion {
    Ref<SceneObject> object;
    Vector3 from, to;

    bool Begin() const { return static_cast<bool>(object); }
    bool Write(float t) const {
        if (!object) {
            return false;
        }
        object->transform().setRotation(sk::Quaternion::Euler(sk::Lerp(from, to, t)));
        return true;
    }
};

struct PointMotion {
    Ref<SceneObject> object;
    Vector3 stop;
    Vector3 start;

    bool Begin() {
        if (!object) {
            return false;
        }
        // Read here and not in the factory, so the path begins where the object stands when the
        // routine runs, even if it moved since the call.
        start = object->transform().position();
        return true;
    }
    bool Write(float t) const {
        if (!object) {
            return false;
        }
        object->transform().setPosition(sk::Lerp(start, stop, t));
        return true;
    }
};

struct FollowMotion {
    Ref<Transform> mover;
    Ref<Transform> target;
    Vector3 start;

    bool Begin() {
        if (!mover || !target) {
            return false;
        }
        start = mover->position();
        return true;
    }
    bool Write(float t) const {
        if (!mover || !target) {
            return false;
        }
        // Blends from the fixed start to where the target is now: at t = 0.5 with start x = 0, a
        // target at x = 10 gives 5, and one that has moved on to 20 gives 10. At t = 1 the result
        // is the target's own position.
        mover->setPosition(sk::Lerp(start, target->position(), t));
        return true;
    }
};

// The arc's centre sits one unit below the middle of the line so the path bulges upward.
Vector3 ArcCentre(Vector3 from, Vector3 to) {
    return (from + to) * 0.5f - Vector3::up();
}

struct RisingFollowMotion {
    Ref<SceneObject> object;
    Ref<Transform> target;
    Vector3 start;
    Vector3 startRelCenter;

    bool Begin() {
        if (!object || !target) {
            return false;
        }
        start = object->transform().position();
        startRelCenter = start - ArcCentre(start, target->position());
        return true;
    }
    bool Write(float t) const {
        if (!object || !target) {
            return false;
        }
        const Vector3 end = target->position();
        const Vector3 centre = ArcCentre(start, end);
        // Adding `centre` back turns the offset into a world point. At t = 1 this is centre + (end
        // - centre), so the object lands on the target however far that has moved on the way.
        object->transform().setPosition(centre + sk::Slerp(startRelCenter, end - centre, t));
        return true;
    }
};

struct RisingPointMotion {
    Ref<SceneObject> object;
    Vector3 jumpPoint;
    Vector3 centerPoint, startRelCenter, endRelCenter;

    bool Begin() {
        if (!object) {
            return false;
        }
        const Vector3 start = object->transform().position();
        // From (0,0,0) to (4,0,0) the centre is (2,-1,0) and the offsets are (-2,1,0) and (2,1,0),
        // both about 2.24 long. Halfway the offset points straight up, which puts the object at
        // about (2,1.24,0).
        centerPoint = ArcCentre(start, jumpPoint);
        startRelCenter = start - centerPoint;
        endRelCenter = jumpPoint - centerPoint;
        return true;
    }
    bool Write(float t) const {
        if (!object) {
            return false;
        }
        object->transform().setPosition(centerPoint + sk::Slerp(startRelCenter, endRelCenter, t));
        return true;
    }
};

// The loop all transitions share: the first write already uses the starting frame's delta time,
// the last one is made at t = 1, and a duration of zero or less writes nothing.
template <class Motion>
TimedRoutine RunTimed(Motion motion, float duration) {
    if (!motion.Begin()) {
        co_return;
    }
    float elapsedTime = 0;
    // With a duration of 0.1 and frames of 0.04 the writes get t = 0.4, 0.8 and 1: the third sum,
    // 0.12, overshoots and Clamp01 cuts it back. The loop condition also keeps a zero duration
    // away from the division.
    while (elapsedTime < duration) {
        elapsedTime += sk::Time::deltaTime();
        if (!motion.Write(sk::Clamp01(elapsedTime / duration))) {
            co_return;
        }
        co_await sk::NextFrame();
    }
}

// Counted from the end, reading the child count afresh: children may come and go meanwhile.
Transform* ChildFromLast(const Ref<SceneObject>& parent, int i) {
    if (!parent) {
        return nullptr;
    }
    const Transform& t = parent->transform();
    // With three children, i = 0 gives index 2 and i = 3 gives -1. FadeIn keeps no child count of
    // its own and relies on a null child here to know that it is done.
    return t.GetChild(t.childCount() - 1 - i);
}

struct NamedColor {
    std::string_view name;
    sk::Color color;
};

// Names must be lower case, because ToColor lowers its input before comparing. A further entry
// also needs the array size raised.
constexpr std::array<NamedColor, 11> kNamedColors{{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 235.f / 255, 4.f / 255, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"clear", {0, 0, 0, 0}},
}};

}  // namespace

TimedRoutine Helper::ScaleChanger(Ref<SceneObject> changeScaleObject, Vector3 startScale,
                                  Vector3 finishScale, float duration) {
    return RunTimed(ScaleMotion{changeScaleObject, startScale, finishScale}, duration);
}

TimedRoutine Helper::RotationChanger(Ref<SceneObject> changeRotationObject, Vector3 startRotation,
                                     Vector3 finishRotation, float duration) {
    return RunTimed(RotationMotion{changeRotationObject, startRotation, finishRotation}, duration);
}

TimedRoutine Helper::MovetoPoint(Ref<SceneObject> changePositionObject, Vector3 stopPos,
                                 float duration) {
    return RunTimed(PointMotion{changePositionObject, stopPos, {}}, duration);
}

TimedRoutine Helper::MovetoMovingObject(Ref<Transform> changePositionObject, Ref<Transform> stopPos,
                                        float duration) {
    return RunTimed(FollowMotion{changePositionObject, stopPos, {}}, duration);
}

TimedRoutine Helper::MovetoMovingObjectWithRising(Ref<SceneObject> changePositionObject,
                                                  Ref<Transform> stopPos, float duration) {
    return RunTimed(RisingFollowMotion{changePositionObject, stopPos, {}, {}}, duration);
}

TimedRoutine Helper::MovetoPointWithRising(Ref<SceneObject> changePositionObject, Vector3 jumpPoint,
                                           float duration) {
    return RunTimed(RisingPointMotion{changePositionObject, jumpPoint, {}, {}, {}}, duration);
}

TimedRoutine Helper::FadeIn(Vector3 targetSize, Ref<SceneObject> transformObject,
                            float fadeInOutDuration) {
    co_await sk::Seconds(0.3f);
    for (int i = 0;; ++i) {
        const Transform* child = ChildFromLast(transformObject, i);
        if (!child) {
            co_return;
        }
        // Taken once per child: reading the scale again in each step would blend from an already
        // changed size.
        const Vector3 initialSize = child->localScale();
        float elapsedTime = 0;
        while (elapsedTime < fadeInOutDuration) {
            elapsedTime += sk::Time::deltaTime();
            const float t = sk::Clamp01(elapsedTime / fadeInOutDuration);
            // Looked up again every frame, as a plain pointer kept across the wait could outlive
            // the child.
            Transform* current = ChildFromLast(transformObject, i);
            if (!current) {
                co_return;
            }
            current->setLocalScale(sk::Lerp(initialSize, targetSize, t));
            co_await sk::NextFrame();
            if (!transformObject) {
                co_return;
            }
        }
        co_await sk::Seconds(0.1f);
    }
}

sk::Transform* Helper::GetClosestTarget(const std::vector<sk::Collider*>& colliders,
                                        sk::Vector3 position, const sk::Collider* skip) {
    sk::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const sk::Collider* collider : colliders) {
        // With the default `skip` of nullptr this also passes over null entries; with a real
        // `skip` each entry must be non-null, as it is dereferenced next.
        if (collider == skip) {
            continue;
        }
        sk::Transform& owner = collider->transform();
        const float distance = sk::Distance(owner.position(), position);
        if (distance < best) {
            best = distance;
            closest = &owner;
        }
    }
    return closest;
}

sk::Color Helper::ToColor(std::string_view color) {
    std::string lower(color);
    for (char& c : lower) {
        // ASCII only, so the player's locale never changes which colour a name means.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == lower) {
            return named.color;
        }
    }
    // The same value as "clear", so a caller cannot tell an unknown name from that one.
    return {0, 0, 0, 0};
}

}  // namespace skirmish
