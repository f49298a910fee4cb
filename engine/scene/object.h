// Every scene object, component and transform is an Object with a generation-checked handle.
// Ref<T> holds the handle, never the pointer: once the target is gone it reads as empty, and a
// new object that reuses the slot gets a new generation, so an old Ref never resolves to it.
#pragma once

#include <cstdint>
#include <type_traits>

namespace sk {

struct Handle {
    uint32_t index = 0;  // 0 is the null slot
    uint32_t generation = 0;
    friend constexpr bool operator==(Handle, Handle) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

  private:
    Handle handle_;
};

namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
// Process-wide slot table; it never shrinks and never dies, so a Ref kept in a static stays
// safe to read after the engine that made its target is gone. Main thread only.
extern Slot* slots;
inline Object* Resolve(Handle h) {
    const Slot& s = slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}
}  // namespace detail

// Weak reference. Works for any Object type, and for interfaces implemented by one
// (Ref<IDamagable>), which resolve with a dynamic_cast.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? HandleOf(target) : Handle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = detail::Resolve(handle_);
        if (!o) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  private:
    static Handle HandleOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target->handle();
        } else {
            return dynamic_cast<Object*>(target)->handle();
        }
    }

    Handle handle_;
};

}  // namespace sk
