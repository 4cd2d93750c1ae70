#pragma once

#include <vector>

#include "core/services/IServiceLocator.h"

namespace Orvane {

// The plain locator. Constructed empty, with no link to Instance().
class ServiceLocator final : public IServiceLocator {
public:
    ServiceLocator();

    // The process-wide locator: made on first use, the same object for the life of the process.
    static ServiceLocator& Instance();

    void Provide(const Type& type, ServiceInstance service) override;
    bool TryResolve(const Type& type, ServiceInstance& service) override;
    void InjectMembers(void* value, const Internal::InjectionPlan& plan) override;

    // Forgets every service, as a new locator (test set-up of the process-wide one).
    void Clear() { _services.clear(); }

private:
    struct Entry {
        bool present = false;
        ServiceInstance instance;
    };

    // Indexed by the service key of a name, which stands for the name itself.
    std::vector<Entry> _services;
    Internal::ServiceLocatorCache& _cache;
};

}  // namespace Orvane
