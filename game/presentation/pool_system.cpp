/*
 * Fills one ring queue per tag at creation, then lends from the front. SpawnFromPool puts a lent
 * object straight back at the end of its queue, so there is no return call: the borrower
 * deactivates the object before its turn comes round again.
 */
#include "game/presentation/pool_system.h"

#include "engine/content/clone.h"
#include "engine/core/log.h"

namespace skirmish {

// Must not be called on an empty queue: `count_` would go negative, and with no slots the modulo
// would divide by zero.
sk::Ref<sk::SceneObject> PoolSystem::Queue::PopFront() {
    sk::Ref<sk::SceneObject> front = slots_[head_];
    slots_[head_] = nullptr;
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return front;
}

void PoolSystem::Queue::PushBack(sk::Ref<sk::SceneObject> object) {
    // With 3 slots, head 2 and count 2, the object goes to slot (2 + 2) % 3 = 1.
    slots_[(head_ + static_cast<size_t>(count_)) % slots_.size()] = std::move(object);
    ++count_;
}

void PoolSystem::OnCreate() {
    if (!instance) {
        instance = this;
    }
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        if (poolDictionary.contains(pool.tag)) {
            // The first pool of a tag serves it; a second one would only hold copies nobody lends.
            sk::Log::Warning("pool tag \"" + pool.tag + "\" repeated on " + object().name());
            continue;
        }
        Queue queue(pool.size);
        for (int i = 0; i < pool.size && pool.prefab; ++i) {
            sk::SceneObject* copy = sk::Clone(*pool.prefab, &transform());
            copy->SetActive(false);
            queue.PushBack(copy);
        }
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

sk::SceneObject* PoolSystem::SpawnFromPool(std::string_view tag, sk::Transform* parent) {
    const auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        return nullptr;
    }
    Queue& queue = found->second;
    // Each entry dropped below shortens the queue, so the search ends even when nothing is free.
    while (!queue.empty()) {
        sk::SceneObject* object = queue.PopFront().get();
        if (!object || object->activeInHierarchy()) {
            continue;
        }
        object->transform().SetParent(parent, true);
        object->SetActive(true);
        queue.PushBack(object);
        return object;
    }
    return nullptr;
}

void PoolSystem::Pool::Describe(sk::RecordSchema<Pool>& s) {
    s.Field("tag", &Pool::tag);
    s.Field("prefab", &Pool::prefab);
    s.Field("size", &Pool::size).Min(0);
}

void PoolSystem::Describe(sk::Schema<PoolSystem>& s) {
    s.Field("pools", &PoolSystem::pools);
}

}  // namespace skirmish
