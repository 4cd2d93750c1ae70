#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "core/services/Exceptions.h"
#include "core/services/ServiceInitializer.h"
#include "core/services/Type.h"

namespace Orvane {

// How to build one service: the interface it provides, the interfaces it needs first, and the
// build itself.
class IServiceConfig {
public:
    virtual ~IServiceConfig() = default;

    // The service interface the configuration provides.
    [[nodiscard]] virtual const Type& Service() const = 0;
    // The interfaces whose instances CreateInitializer takes, in its argument order.
    [[nodiscard]] virtual std::vector<const Type*> DependentServices() const = 0;
    // Optional packages the build lacks for this service; empty when it can be built.
    [[nodiscard]] virtual std::vector<std::string> MissingPackages() const = 0;
    // Builds the service from the instances of DependentServices(), in that order.
    [[nodiscard]] virtual std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const = 0;
};

// The configuration asset of one service. An abstract base per service fixes Service(); concrete
// configurations derive from it.
class ScriptableServiceConfig : public ConfigAsset, public IServiceConfig {
public:
    [[nodiscard]] std::vector<const Type*> DependentServices() const override { return {}; }
    [[nodiscard]] std::vector<std::string> MissingPackages() const override { return {}; }

protected:
    // services[index] as a T; throws InvalidCastException when it is another service.
    template <class T>
    static std::shared_ptr<T> Dependency(const std::vector<ServiceInstance>& services, std::size_t index);
};

template <class T>
std::shared_ptr<T> ScriptableServiceConfig::Dependency(const std::vector<ServiceInstance>& services,
                                                       std::size_t index) {
    if (index >= services.size()) {
        throw Exception("Missing dependency " + std::to_string(index) + " (" + Type::Of<T>().FullName() + ")");
    }
    return services[index].Get<T>();
}

}  // namespace Orvane
