/*
 * Layers one service locator over another: registrations go to its own, while lookups and
 * injection use both.
 */
#include "core/services/ExtendServiceLocator.h"

namespace Orvane::Internal {

ExtendServiceLocator::ExtendServiceLocator(IServiceLocator& fallback) : _fallbackServiceLocator(fallback) {}

void ExtendServiceLocator::Provide(const Type& type, ServiceInstance service) {
    _serviceLocator.Provide(type, std::move(service));
}

bool ExtendServiceLocator::TryResolve(const Type& type, ServiceInstance& service) {
    // A null instance registered here also counts as found and hides the fallback's.
    if (_serviceLocator.TryResolve(type, service)) {
        return true;
    }
    return _fallbackServiceLocator.TryResolve(type, service);
}

void ExtendServiceLocator::InjectMembers(void* value, const InjectionPlan& plan) {
    _fallbackServiceLocator.InjectMembers(value, plan);
    // Second, so it overwrites what the fallback filled in.
    _serviceLocator.InjectMembers(value, plan);
}

}  // namespace Orvane::Internal
