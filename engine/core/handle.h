// Weak handles: refer to an object that may die first. A handle to a destroyed object
// reports "gone" at once, even while the engine still keeps its memory until the end of
// the frame.
#pragma once

#include <concepts>
#include <memory>

namespace engine {

template <class T>
concept HasAliveFlag = requires(const T& t) {
    { t.isAlive() } -> std::convertible_to<bool>;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : ptr_(other.weak()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const std::shared_ptr<U>& p) : ptr_(std::shared_ptr<T>(p)) {}

    // The object, or nullptr once it is gone.
    T* get() const {
        auto s = ptr_.lock();
        if (!s) return nullptr;
        if constexpr (HasAliveFlag<T>) {
            if (!s->isAlive()) return nullptr;
        }
        return s.get();
    }
    std::shared_ptr<T> lock() const { return get() ? ptr_.lock() : nullptr; }
    bool gone() const { return get() == nullptr; }
    explicit operator bool() const { return !gone(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    void reset() { ptr_.reset(); }
    // Same target (also true for two handles to the same dead object).
    bool sameAs(const Handle& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
    bool refersTo(const void* p) const {
        auto s = ptr_.lock();
        return s && static_cast<const void*>(s.get()) == p;
    }

private:
    std::weak_ptr<T> ptr_;
};

} // namespace engine
