#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

// Weak handle to a GameObject or a Component (or any class derived from them). It never keeps
// its object alive: Get() answers nullptr once the object is destroyed, including when it went
// with a destroyed parent or with its scene. Copy it freely; hold one wherever a pointer would
// outlive a frame (coroutines, observers, timers).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);
    Ref(T& object) : Ref(&object) {}

    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other);

    // The object, or nullptr when it is empty or destroyed.
    [[nodiscard]] T* Get() const noexcept;
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // Throws std::logic_error when the object is gone, rather than touching freed memory.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() noexcept { *this = Ref(); }

    // Two refs are equal when they name the same object; two empty refs are equal.
    template <typename U>
    bool operator==(const Ref<U>& other) const noexcept {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

private:
    template <typename U>
    friend class Ref;

    T* Checked() const;

    T* _object = nullptr;
    detail::Handle _handle;
};

template <typename T>
Ref<T>::Ref(T* object) : _object(object) {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or Component type");
    if (object != nullptr) {
        _handle = static_cast<const Object*>(object)->_handle;
    }
}

template <typename T>
template <typename U>
requires std::convertible_to<U*, T*> Ref<T>::Ref(const Ref<U>& other)
    : _object(other._object), _handle(other._handle) {}

template <typename T>
T* Ref<T>::Get() const noexcept {
    return _object != nullptr && detail::IsAlive(_handle) ? _object : nullptr;
}

template <typename T>
T* Ref<T>::Checked() const {
    T* object = Get();
    if (object == nullptr) {
        throw std::logic_error("engine::Ref: the object is destroyed or was never set; test the Ref before using it");
    }
    return object;
}

}  // namespace engine
