// Timed routines as C++20 coroutines. A factory returns a TimedRoutine that has not run; a
// component starts it (Component::StartRoutine), which runs its first step at once. Inside, a
// routine waits with
//   co_await NextFrame();       resumes in the next frame's routine phase
//   co_await Seconds(s);        s seconds of scaled time (stands still at time scale 0)
//   co_await RealSeconds(s);    s seconds of real time
// Every wait lasts at least until the next frame. The scheduler owns the coroutine frames and
// destroys them when the routine ends or its owner dies or is deactivated, so a routine never
// resumes on a dead component. Anything else it touches after a wait goes through a Ref.
// Coroutine lambdas with captures are use-after-scope once they suspend: write routines as
// member or free functions that take their state by value.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sk {

enum class WaitKind : uint8_t { None, NextFrame, Scaled, Real };

class TimedRoutine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t queuedFrame = 0;  // the frame in which the wait began
        double until = 0;         // clock value that ends a timed wait

        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : handle_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~TimedRoutine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {
// Marks the promise with the wait; the scheduler decides when it is over.
void BeginWait(TimedRoutine::promise_type& p, WaitKind kind, double seconds);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::Scaled, seconds);
    }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const {
        detail::BeginWait(h.promise(), WaitKind::Real, seconds);
    }
    void await_resume() const noexcept {}
};

}  // namespace sk
