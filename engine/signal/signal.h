// Multicast notification. Listeners run synchronously, in the order they subscribed. A raise
// delivers to the listeners present when it began: one added during a raise waits for the next
// raise, one removed during a raise is not called again (the list is a SafeList).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/safe_list.h"

namespace sk {

// Named signals report each raise here; the headless runner's trace listens.
class SignalTrace {
  public:
    using Hook = std::function<void(std::string_view name)>;
    static void SetHook(Hook hook) { hook_() = std::move(hook); }
    static void Report(std::string_view name) {
        if (hook_()) {
            hook_()(name);
        }
    }

  private:
    static Hook& hook_() {
        static Hook h;
        return h;
    }
};

using ConnectionId = uint64_t;

template <class... Args>
class Signal {
  public:
    Signal() = default;
    explicit Signal(std::string name) : name_(std::move(name)) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    const std::string& name() const { return name_; }

    ConnectionId Connect(std::function<void(Args...)> fn) {
        return Add({nextId_, nullptr, {}, std::move(fn)});
    }

    // Member listeners are identified by (object, method), so the same pair unsubscribes.
    template <class T>
    ConnectionId Subscribe(T* object, void (T::*method)(Args...)) {
        return Add({nextId_, object, MethodKey::Of(method),
                    [object, method](Args... a) { (object->*method)(a...); }});
    }

    // Like a delegate, one removal takes one subscription.
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const MethodKey key = MethodKey::Of(method);
        listeners_.RemoveFirst(
            [&](const Listener& l) { return l.object == object && l.method == key; });
    }

    void Disconnect(ConnectionId id) {
        listeners_.RemoveFirst([id](const Listener& l) { return l.id == id; });
    }

    void Raise(Args... args) {
        if (!name_.empty()) {
            SignalTrace::Report(name_);
        }
        listeners_.ForEach([&](Listener& l) { l.fn(args...); });
    }

    size_t listenerCount() const { return listeners_.size(); }

    void Clear() {
        listeners_.RemoveAll([](const Listener&) { return true; });
    }

  private:
    struct Dummy {
        void f();
    };
    struct MethodKey {
        unsigned char bytes[sizeof(void(Dummy::*)())] = {};
        template <class M>
        static MethodKey Of(M method) {
            static_assert(sizeof(M) == sizeof(bytes));
            MethodKey k;
            std::memcpy(k.bytes, &method, sizeof(M));
            return k;
        }
        friend bool operator==(const MethodKey& a, const MethodKey& b) {
            return std::memcmp(a.bytes, b.bytes, sizeof(bytes)) == 0;
        }
    };
    struct Listener {
        ConnectionId id;
        const void* object;
        MethodKey method;
        std::function<void(Args...)> fn;
        friend bool operator==(const Listener& a, const Listener& b) { return a.id == b.id; }
    };

    ConnectionId Add(Listener listener) {
        listeners_.Add(std::move(listener));
        return nextId_++;
    }

    std::string name_;
    SafeList<Listener> listeners_;
    ConnectionId nextId_ = 1;
};

}  // namespace sk
