#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/services/ServiceInstance.h"
#include "platform/core/Task.h"

namespace Orvane {

// A built service and its asynchronous initialise step.
class IServiceInitializer {
public:
    virtual ~IServiceInitializer() = default;

    [[nodiscard]] virtual ServiceInstance Instance() const = 0;
    virtual engine::Task<> Initialize() = 0;
};

class ServiceInitializer final : public IServiceInitializer {
public:
    // initializer runs once per Initialize() call; a throw from it fails the returned task.
    ServiceInitializer(ServiceInstance instance, std::function<engine::Task<>()> initializer);

    [[nodiscard]] ServiceInstance Instance() const override { return _instance; }
    engine::Task<> Initialize() override;

private:
    ServiceInstance _instance;
    std::function<engine::Task<>()> _initializer;
};

// Stands for a service whose optional packages the build lacks: reading Instance() throws
// "Missing packages: " + the package ids joined with ",", and Initialize() answers a task that has
// failed with the same message.
class NullServiceInitializer final : public IServiceInitializer {
public:
    explicit NullServiceInitializer(const std::vector<std::string>& missingPackages);

    [[nodiscard]] ServiceInstance Instance() const override;
    engine::Task<> Initialize() override;

    [[nodiscard]] const std::string& Message() const { return _message; }

private:
    std::string _message;
};

}  // namespace Orvane
