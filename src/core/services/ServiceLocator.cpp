/*
 * Keeps instances in a vector indexed by service key, so types that share a service name share one
 * entry. Each access first makes sure the type has a service name, because a type without one
 * still carries key 0 and would reach another service's entry.
 */
#include "core/services/ServiceLocator.h"

namespace Orvane {

ServiceLocator::ServiceLocator() : _cache(Internal::ServiceLocatorCache::Instance()) {}

ServiceLocator& ServiceLocator::Instance() {
    static ServiceLocator instance;
    return instance;
}

void ServiceLocator::Provide(const Type& type, ServiceInstance service) {
    _cache.GetServiceName(type);
    const auto key = type.ServiceKey();
    if (key >= _services.size()) {
        _services.resize(key + 1);
    }
    _services[key] = Entry{true, std::move(service)};
}

bool ServiceLocator::TryResolve(const Type& type, ServiceInstance& service) {
    _cache.GetServiceName(type);
    const auto key = type.ServiceKey();
    // The flag decides, not the instance, so a provided null answers true with a null service,
    // while a gap left by resizing answers false.
    if (key < _services.size() && _services[key].present) {
        service = _services[key].instance;
        return true;
    }
    service = nullptr;
    return false;
}

void ServiceLocator::InjectMembers(void* value, const Internal::InjectionPlan& plan) {
    for (const auto& member : plan.members) {
        if (!member.service->HasServiceName()) {
            _cache.GetServiceName(*member.service);  // throws the not-registered error
        }
        const auto key = member.service->ServiceKey();
        if (key < _services.size() && _services[key].present) {
            (*member.assign)(value, _services[key].instance);
        }
    }
}

}  // namespace Orvane
