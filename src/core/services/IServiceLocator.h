#pragma once

#include <string_view>

#include "core/services/ServiceInstance.h"
#include "core/services/ServiceLocatorCache.h"
#include "core/services/Type.h"

namespace Orvane {

// A registry of services keyed by service name, one instance per name.
class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;

    // Registers service under the service name of type, replacing any earlier instance. Throws
    // "The requested service is not registered: " when type provides no service interface.
    virtual void Provide(const Type& type, ServiceInstance service) = 0;

    // True and the instance (possibly null) when one is registered under type's service name;
    // false and null otherwise. Throws like Provide for a type without service interface.
    virtual bool TryResolve(const Type& type, ServiceInstance& service) = 0;

    // Fills the members that T (the static type named here, not value's dynamic class) lists in
    // its DeclareInjections with exactly one mark whose tag equals tag: fields, then properties.
    // Members whose service is not registered keep what they held.
    template <class T>
    void ResolveInjection(T& value, std::string_view tag);

    // The step behind ResolveInjection<T>, on a plan the cache has worked out for T.
    virtual void InjectMembers(void* value, const Internal::InjectionPlan& plan) = 0;
};

template <class T>
void IServiceLocator::ResolveInjection(T& value, std::string_view tag) {
    const auto& plan = Internal::ServiceLocatorCache::Instance().GetTypeInfo<T>(tag);
    InjectMembers(static_cast<void*>(&value), plan);
}

}  // namespace Orvane
