// Tagged pools of ready-made copies of a template, made once when the pool system is created and
// then lent again and again. A pooled object is free while it is inactive and in use while it is
// active; the scene owns the copies, the queues only point at them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

class PoolSystem : public sk::Component {
  public:
    struct Pool {
        std::string tag;  // unique within pools
        sk::Ref<sk::ObjectTemplate> prefab;
        int size = 0;  // copies made

        static void Describe(sk::RecordSchema<Pool>& s);
    };

    // First-in-first-out over a fixed ring: lending and giving back never allocate.
    class Queue {
      public:
        explicit Queue(int capacity) : slots_(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}
        bool empty() const { return count_ == 0; }
        int count() const { return count_; }
        sk::Ref<sk::SceneObject> PopFront();
        void PushBack(sk::Ref<sk::SceneObject> object);  // only after a PopFront once full

      private:
        std::vector<sk::Ref<sk::SceneObject>> slots_;
        size_t head_ = 0;
        int count_ = 0;
    };

    // The pool system that serves every request.
    static inline sk::Ref<PoolSystem> instance;

    std::vector<Pool> pools;
    std::map<std::string, Queue, std::less<>> poolDictionary;  // built at creation

    void OnCreate() override;

    // A free object of the tag's pool, under `parent` (keeping its world position) and active;
    // nullptr for an unknown tag or when no free object is left. An object found still in use
    // leaves the pool for good.
    sk::SceneObject* SpawnFromPool(std::string_view tag, sk::Transform* parent);

    static void Describe(sk::Schema<PoolSystem>& s);
};

}  // namespace skirmish
