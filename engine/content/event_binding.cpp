#include "engine/content/event_binding.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sk {

EventBinding::EventBinding(const EventBinding& other) {
    *this = other;
}

EventBinding& EventBinding::operator=(const EventBinding& other) {
    if (this == &other) {
        return *this;
    }
    entries_.clear();
    for (const Entry& e : other.entries_) {
        if (!e.listener) {
            entries_.push_back({e.call, {}, 0});
        }
    }
    return *this;
}

void EventBinding::AddCall(ContentCall call) {
    entries_.push_back({std::move(call), {}, 0});
}

ListenerId EventBinding::AddListener(std::function<void()> listener) {
    entries_.push_back({{}, std::move(listener), nextId_});
    return nextId_++;
}

void EventBinding::RemoveListener(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.listener && e.id == id; });
}

void EventBinding::RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& e) { return static_cast<bool>(e.listener); });
}

void EventBinding::Raise() const {
    // A copy: a call may add or remove entries (a button that rebinds itself), or destroy the
    // object that owns this binding.
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now) {
        if (e.listener) {
            e.listener();
            continue;
        }
        Component* target = e.call.target.get();
        if (!target) {
            continue;
        }
        const MethodEntry* m = MethodTable::Find(*target, e.call.method);
        // ArgKind follows MethodArg's alternatives, so a call added by code with the wrong
        // argument is skipped rather than thrown at.
        if (m && static_cast<size_t>(m->arg) == e.call.argument.index()) {
            m->call(*target, e.call.argument);
        } else {
            Log::Warning("event call to a missing method " + e.call.method);
        }
    }
}

std::vector<ContentCall*> EventBinding::calls() {
    std::vector<ContentCall*> out;
    for (Entry& e : entries_) {
        if (!e.listener) {
            out.push_back(&e.call);
        }
    }
    return out;
}

std::vector<const ContentCall*> EventBinding::calls() const {
    std::vector<const ContentCall*> out;
    for (const Entry& e : entries_) {
        if (!e.listener) {
            out.push_back(&e.call);
        }
    }
    return out;
}

}  // namespace sk
