#pragma once

#include <memory>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "core/services/ServiceConfig.h"

namespace Orvane {

// The configuration of a whole start-up: the service configurations to build, in order.
class IServiceLocatorConfig {
public:
    virtual ~IServiceLocatorConfig() = default;

    [[nodiscard]] virtual std::vector<std::shared_ptr<IServiceConfig>> Configs() const = 0;
};

class ScriptableServiceLocatorConfig : public ConfigAsset, public IServiceLocatorConfig {};

}  // namespace Orvane
