#pragma once

#include <memory>

#include "core/services/IServiceLocator.h"

namespace Orvane::ServiceLocatorExtensions {

// A new locator of its own in front of locator, which must outlive it.
[[nodiscard]] std::unique_ptr<IServiceLocator> Extend(IServiceLocator& locator);

// Registers service under the service name of its class (the service interface the class
// implements). A null service has no class: provide it through locator.Provide(type, nullptr).
void Provide(IServiceLocator& locator, ServiceInstance service);

// True and the instance when one is registered under T's service name; throws
// InvalidCastException when the instance is not a T.
template <class T>
bool TryResolve(IServiceLocator& locator, std::shared_ptr<T>& service);

// The instance registered under type's service name; throws "Cannot find the requested service: "
// + type's full name when there is none.
[[nodiscard]] ServiceInstance Resolve(IServiceLocator& locator, const Type& type);

// Resolve(T) as a T; a registered null answers null; another type throws InvalidCastException.
template <class T>
[[nodiscard]] std::shared_ptr<T> Resolve(IServiceLocator& locator);

template <class T>
bool TryResolve(IServiceLocator& locator, std::shared_ptr<T>& service) {
    ServiceInstance instance;
    if (!locator.TryResolve(Type::Of<T>(), instance)) {
        service = nullptr;
        return false;
    }
    service = instance.Get<T>();
    return true;
}

template <class T>
std::shared_ptr<T> Resolve(IServiceLocator& locator) {
    return Resolve(locator, Type::Of<T>()).template Get<T>();
}

}  // namespace Orvane::ServiceLocatorExtensions
