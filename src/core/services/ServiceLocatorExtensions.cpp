/*
 * Registers an instance under its own class and turns a failed lookup into an exception, both on
 * top of the locator's virtual Provide and TryResolve.
 */
#include "core/services/ServiceLocatorExtensions.h"

#include "core/services/ExtendServiceLocator.h"

namespace Orvane::ServiceLocatorExtensions {

std::unique_ptr<IServiceLocator> Extend(IServiceLocator& locator) {
    return std::make_unique<Internal::ExtendServiceLocator>(locator);
}

void Provide(IServiceLocator& locator, ServiceInstance service) {
    if (service.IsNull()) {
        throw Exception("A null service has no class to be provided under; provide it with its type");
    }
    // Moving a ServiceInstance only copies its raw type pointers, so ClassType() holds whichever
    // argument is evaluated first.
    locator.Provide(*service.ClassType(), std::move(service));
}

ServiceInstance Resolve(IServiceLocator& locator, const Type& type) {
    ServiceInstance service;
    if (!locator.TryResolve(type, service)) {
        throw Exception("Cannot find the requested service: " + type.FullName());
    }
    return service;
}

}  // namespace Orvane::ServiceLocatorExtensions
