#pragma once

#include <memory>
#include <type_traits>

#include "core/services/Exceptions.h"
#include "core/services/Type.h"

namespace Orvane {

// A shared reference to any object, as a locator keeps it (the design's "object"). An object of a
// service class is held as its service interface, so resolving the interface is a plain pointer
// cast; asking for another type is a cast error. A null instance is a value in its own right: a
// locator may hold it under a service name.
class ServiceInstance {
public:
    ServiceInstance() = default;
    ServiceInstance(std::nullptr_t) {}
    template <class T>
    ServiceInstance(std::shared_ptr<T> object);

    [[nodiscard]] bool IsNull() const { return _pointer == nullptr; }
    explicit operator bool() const { return _pointer != nullptr; }

    // The class the instance was made from (the pointer's static type); nullptr for null. It gives
    // the service name the instance is provided under.
    [[nodiscard]] const Type* ClassType() const { return _class; }
    // The object's dynamic class, for display; nullptr for null.
    [[nodiscard]] const Type* RuntimeType() const { return _runtime; }

    // The object as a T: null for a null instance; throws InvalidCastException when it is not a T.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Get() const;

    // Two instances are the same when they refer to the same object.
    bool operator==(const ServiceInstance& other) const { return _pointer == other._pointer; }

private:
    [[noreturn]] void ThrowCast(const Type& wanted) const;

    std::shared_ptr<void> _pointer;  // points at the object as *_held
    const Type* _held = nullptr;
    const Type* _class = nullptr;
    const Type* _runtime = nullptr;
};

template <class T>
ServiceInstance::ServiceInstance(std::shared_ptr<T> object) {
    if (!object) {
        return;
    }
    using Plain = std::remove_cv_t<T>;
    _class = &Type::Of<Plain>();
    if constexpr (std::is_polymorphic_v<Plain>) {
        _runtime = &Type::Of(typeid(*object));
    } else {
        _runtime = _class;
    }
    if constexpr (ServiceType<Plain>) {
        using Interface = typename Plain::ServiceInterface;
        _held = &Type::Of<Interface>();
        _pointer = std::static_pointer_cast<Interface>(std::const_pointer_cast<Plain>(std::move(object)));
    } else {
        _held = _class;
        _pointer = std::const_pointer_cast<Plain>(std::move(object));
    }
}

template <class T>
std::shared_ptr<T> ServiceInstance::Get() const {
    if (!_pointer) {
        return nullptr;
    }
    const Type& wanted = Type::Of<std::remove_cv_t<T>>();
    if (_held == &wanted) {
        return std::static_pointer_cast<T>(_pointer);
    }
    if constexpr (ServiceType<T> && std::is_polymorphic_v<T>) {
        using Interface = typename T::ServiceInterface;
        if (_held == &Type::Of<Interface>()) {
            if (auto object = std::dynamic_pointer_cast<T>(std::static_pointer_cast<Interface>(_pointer))) {
                return object;
            }
        }
    }
    ThrowCast(wanted);
}

}  // namespace Orvane
