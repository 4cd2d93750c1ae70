#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity>
class SmallFunction;

// A copyable callable like std::function with a larger inline store: a target of up to Capacity
// bytes (that moves without throwing) lives inside the object, so making, copying and dropping one
// never touches the heap; a larger target is kept on the heap as std::function would keep it.
// Meant for actions made and dropped at every step (the release of a pooled object, the destroyer
// of an entity, a timer's action) whose captures outgrow std::function's two pointers. Calling an
// empty one throws std::bad_function_call.
template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction(F&& callable);

    SmallFunction(const SmallFunction& other);
    SmallFunction(SmallFunction&& other) noexcept;
    SmallFunction& operator=(const SmallFunction& other);
    SmallFunction& operator=(SmallFunction&& other) noexcept;
    SmallFunction& operator=(std::nullptr_t) noexcept;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }
    R operator()(Args... args) const;

    // True when a target of type F would be stored inline.
    template <class F>
    static constexpr bool StoresInline =
        sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves from without a target
        void (*destroy)(void* storage) noexcept;
    };

    // A target's result is dropped when R is void, as std::function drops it.
    template <class T>
    static R Call(T& target, Args&&... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(target, std::forward<Args>(args)...);
        } else {
            return std::invoke(target, std::forward<Args>(args)...);
        }
    }
    template <class T>
    static T& InlineTarget(void* storage) {
        return *std::launder(static_cast<T*>(storage));
    }
    template <class T>
    static T*& HeapTarget(void* storage) {
        return *std::launder(static_cast<T**>(storage));
    }

    template <class T>
    static constexpr Ops InlineOps{
        [](void* storage, Args&&... args) -> R { return Call(InlineTarget<T>(storage), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) T(InlineTarget<T>(const_cast<void*>(from))); },
        [](void* to, void* from) noexcept {
            ::new (to) T(std::move(InlineTarget<T>(from)));
            InlineTarget<T>(from).~T();
        },
        [](void* storage) noexcept { InlineTarget<T>(storage).~T(); },
    };

    template <class T>
    static constexpr Ops HeapOps{
        [](void* storage, Args&&... args) -> R { return Call(*HeapTarget<T>(storage), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) T*(new T(*HeapTarget<T>(const_cast<void*>(from)))); },
        [](void* to, void* from) noexcept { ::new (to) T*(HeapTarget<T>(from)); },
        [](void* storage) noexcept { delete HeapTarget<T>(storage); },
    };

    void Reset() noexcept;

    static_assert(Capacity >= sizeof(void*), "a SmallFunction must hold at least a pointer");
    // Mutable: like std::function, a const call may change the target's own state.
    alignas(std::max_align_t) mutable std::byte _storage[Capacity];
    const Ops* _ops = nullptr;
};

template <class R, class... Args, std::size_t Capacity>
template <class F>
requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction<R(Args...), Capacity>> &&
         std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    SmallFunction<R(Args...), Capacity>::SmallFunction(F&& callable) {
    using T = std::decay_t<F>;
    if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) {
        if (callable == nullptr) return;
    }
    if constexpr (StoresInline<T>) {
        ::new (static_cast<void*>(_storage)) T(std::forward<F>(callable));
        _ops = &InlineOps<T>;
    } else {
        ::new (static_cast<void*>(_storage)) T*(new T(std::forward<F>(callable)));
        _ops = &HeapOps<T>;
    }
}

template <class R, class... Args, std::size_t Capacity>
SmallFunction<R(Args...), Capacity>::SmallFunction(const SmallFunction& other) {
    if (other._ops != nullptr) {
        other._ops->copy(_storage, other._storage);
        _ops = other._ops;
    }
}

template <class R, class... Args, std::size_t Capacity>
SmallFunction<R(Args...), Capacity>::SmallFunction(SmallFunction&& other) noexcept {
    if (other._ops != nullptr) {
        other._ops->move(_storage, other._storage);
        _ops = std::exchange(other._ops, nullptr);
    }
}

template <class R, class... Args, std::size_t Capacity>
auto SmallFunction<R(Args...), Capacity>::operator=(const SmallFunction& other) -> SmallFunction& {
    if (this != &other) {
        SmallFunction copy(other);
        *this = std::move(copy);
    }
    return *this;
}

template <class R, class... Args, std::size_t Capacity>
auto SmallFunction<R(Args...), Capacity>::operator=(SmallFunction&& other) noexcept -> SmallFunction& {
    if (this != &other) {
        Reset();
        if (other._ops != nullptr) {
            other._ops->move(_storage, other._storage);
            _ops = std::exchange(other._ops, nullptr);
        }
    }
    return *this;
}

template <class R, class... Args, std::size_t Capacity>
auto SmallFunction<R(Args...), Capacity>::operator=(std::nullptr_t) noexcept -> SmallFunction& {
    Reset();
    return *this;
}

template <class R, class... Args, std::size_t Capacity>
R SmallFunction<R(Args...), Capacity>::operator()(Args... args) const {
    if (_ops == nullptr) throw std::bad_function_call();
    return _ops->invoke(_storage, std::forward<Args>(args)...);
}

template <class R, class... Args, std::size_t Capacity>
void SmallFunction<R(Args...), Capacity>::Reset() noexcept {
    if (const Ops* ops = std::exchange(_ops, nullptr)) ops->destroy(_storage);
}

}  // namespace engine
