#pragma once

#include "core/services/IServiceLocator.h"
#include "core/services/ServiceLocator.h"

namespace Orvane::Internal {

// A locator of its own in front of a fallback: lookups ask its own first, injection fills from
// the fallback and then from its own, so its own instances win.
class ExtendServiceLocator final : public IServiceLocator {
public:
    // fallback must outlive this locator.
    explicit ExtendServiceLocator(IServiceLocator& fallback);

    void Provide(const Type& type, ServiceInstance service) override;
    bool TryResolve(const Type& type, ServiceInstance& service) override;
    void InjectMembers(void* value, const InjectionPlan& plan) override;

private:
    IServiceLocator& _fallbackServiceLocator;
    ServiceLocator _serviceLocator;
};

}  // namespace Orvane::Internal
