// An ordered list of things to do when an event fires: calls authored in content (a target
// component, a method by name, an optional argument) and listeners added by code. Raise runs
// them in the order they were added.
//
// Copying a binding copies its content calls only: code listeners capture the code that added
// them, so a clone's own code adds its own (as it would on a freshly loaded object).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/method_table.h"

namespace sk {

struct ContentCall {
    Ref<Component> target;
    std::string method;
    MethodArg argument;
};

using ListenerId = uint64_t;

class EventBinding {
  public:
    EventBinding() = default;
    EventBinding(const EventBinding& other);
    EventBinding& operator=(const EventBinding& other);
    EventBinding(EventBinding&&) = default;
    EventBinding& operator=(EventBinding&&) = default;

    void AddCall(ContentCall call);
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();

    // Calls whose target is gone are skipped. Entries added while it runs wait for the next one.
    void Raise() const;

    // The content calls, in order (for cloning, the inspector and tests).
    std::vector<ContentCall*> calls();
    std::vector<const ContentCall*> calls() const;
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        ContentCall call;                // used when listener is empty
        std::function<void()> listener;  // a code listener
        ListenerId id = 0;
    };
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace sk
