#include "engine/physics/internal/trigger_pairs.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/collider.h"
#include "engine/scene/for_each_component.h"

namespace sk::detail {
namespace {

bool Touch(const Body& a, const Body& b) {
    // The broadphase proposes pairs by fattened boxes: most that do not touch part on the bounds.
    const Vector3 slop{geom::kTouchSlop, geom::kTouchSlop, geom::kTouchSlop};
    if (!geom::Overlap(a.bounds, {b.bounds.min - slop, b.bounds.max + slop})) {
        return false;
    }
    if (a.isBox() && b.isBox()) {
        return geom::Touch(a.box, b.box);
    }
    // A pair has a trigger, and only boxes are triggers: one side is a box.
    assert((a.isBox() || b.isBox()) && "two capsules never pair");
    return a.isBox() ? geom::Touch(a.box, b.capsule) : geom::Touch(b.box, a.capsule);
}

// Every active and enabled component of the object; ones added meanwhile wait for the next.
void Tell(const SceneObject& object, void (Component::*hook)(Collider&), Collider& other) {
    ForEachComponent(object, [&](Component& c) {
        if (c.isActiveAndEnabled()) {
            (c.*hook)(other);
        }
    });
}

void Notify(Body& first, Body& second, void (Component::*hook)(Collider&)) {
    Tell(first.object, hook, second.collider);
    Tell(second.object, hook, first.collider);
}

}  // namespace

bool TriggerPairs::Before(const Contact& a, const Contact& b) {
    return a.firstJoin != b.firstJoin ? a.firstJoin < b.firstJoin : a.secondJoin < b.secondJoin;
}

bool TriggerPairs::Live(const Contact& c) {
    return c.first->join == c.firstJoin && c.second->join == c.secondJoin;
}

void TriggerPairs::Update(btOverlappingPairCache& candidates) {
    next_.clear();
    const btBroadphasePairArray& pairs = candidates.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        Body* a = &BodyOf(pairs[i].m_pProxy0);
        Body* b = &BodyOf(pairs[i].m_pProxy1);
        // The cache may still hold a pair made before a trigger was switched to solid.
        if (!(a->trigger || b->trigger) || !Touch(*a, *b)) {
            continue;
        }
        if (a->join > b->join) {
            std::swap(a, b);
        }
        next_.push_back({a, b, a->join, b->join});
    }
    // A lambda, not the function's address, so that the comparisons are inlined.
    const auto before = [](const Contact& a, const Contact& b) { return Before(a, b); };
    std::sort(next_.begin(), next_.end(), before);
    exits_.clear();
    enters_.clear();
    std::set_difference(touching_.begin(), touching_.end(), next_.begin(), next_.end(),
                        std::back_inserter(exits_), before);
    std::set_difference(next_.begin(), next_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(enters_), before);
    touching_.swap(next_);
}

void TriggerPairs::Deliver() {
    // By index: a notice may switch colliders off, which only edits touching_.
    for (size_t i = 0; i < exits_.size(); ++i) {
        if (Live(exits_[i])) {
            Notify(*exits_[i].first, *exits_[i].second, &Component::OnVolumeExit);
        }
    }
    for (size_t i = 0; i < enters_.size(); ++i) {
        if (Live(enters_[i])) {
            Notify(*enters_[i].first, *enters_[i].second, &Component::OnVolumeEnter);
        }
    }
}

void TriggerPairs::Forget(const Body& body) {
    std::erase_if(touching_,
                  [&body](const Contact& c) { return c.first == &body || c.second == &body; });
}

}  // namespace sk::detail
