// Multicast notification. Listeners run synchronously, in the order they subscribed. A raise
// delivers to the listeners present when it began: one added during a raise waits for the next
// raise, one removed during a raise is not called again.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        // During a raise, new listeners wait aside so the list being walked never moves.
        (raising_ > 0 ? added_ : listeners_).push_back({nextId_, nullptr, {}, std::move(fn)});
        return nextId_++;
    }

    // Member listeners are identified by (object, method), so the same pair unsubscribes.
    template <class T>
    ConnectionId Subscribe(T* object, void (T::*method)(Args...)) {
        ConnectionId id = Connect([object, method](Args... a) { (object->*method)(a...); });
        Listener& l = raising_ > 0 ? added_.back() : listeners_.back();
        l.object = object;
        l.method = MethodKey::Of(method);
        return id;
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const MethodKey key = MethodKey::Of(method);
        Remove([&](const Listener& l) { return l.object == object && l.method == key; });
    }

    void Disconnect(ConnectionId id) {
        Remove([&](const Listener& l) { return l.id == id; });
    }

    void Raise(Args... args) {
        if (!name_.empty()) {
            SignalTrace::Report(name_);
        }
        const size_t count = listeners_.size();
        ++raising_;
        for (size_t i = 0; i < count; ++i) {
            if (!listeners_[i].dropped) {
                listeners_[i].fn(args...);
            }
        }
        if (--raising_ == 0) {
            std::erase_if(listeners_, [](const Listener& l) { return l.dropped; });
            for (Listener& l : added_) {
                listeners_.push_back(std::move(l));
            }
            added_.clear();
        }
    }

    size_t listenerCount() const {
        size_t n = added_.size();
        for (const Listener& l : listeners_) {
            n += l.dropped ? 0 : 1;
        }
        return n;
    }

    void Clear() {
        Remove([](const Listener&) { return true; }, /*all=*/true);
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
        bool dropped = false;
    };

    // Removes the first live listener that matches (like a delegate, one removal takes one
    // subscription), or all of them. During a raise it is only marked: it may be running.
    template <class Match>
    void Remove(Match match, bool all = false) {
        for (auto* list : {&listeners_, &added_}) {
            for (size_t i = 0; i < list->size(); ++i) {
                Listener& l = (*list)[i];
                if (l.dropped || !match(l)) {
                    continue;
                }
                if (raising_ > 0 && list == &listeners_) {
                    l.dropped = true;
                } else {
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i--));
                }
                if (!all) {
                    return;
                }
            }
        }
    }

    std::string name_;
    std::vector<Listener> listeners_;
    ConnectionId nextId_ = 1;
    std::vector<Listener> added_;
    int raising_ = 0;
};

}  // namespace sk
