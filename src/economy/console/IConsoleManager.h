#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Task.h"

namespace Orvane {

// One command of the debug console.
class IConsoleCommand {
public:
    virtual ~IConsoleCommand() = default;
    [[nodiscard]] virtual std::string Description() const = 0;
    virtual engine::Task<> Execute() = 0;
};

using ConsoleExecutor = std::function<engine::Task<>()>;

// The configuration of one command.
class IConsoleCommandConfig {
public:
    virtual ~IConsoleCommandConfig() = default;
    [[nodiscard]] virtual std::string Description() const = 0;
    [[nodiscard]] virtual ConsoleExecutor Executor() const = 0;
};

class IConsoleManagerConfig {
public:
    virtual ~IConsoleManagerConfig() = default;
    [[nodiscard]] virtual std::vector<std::shared_ptr<const IConsoleCommandConfig>> Commands() const = 0;
};

// The commands of the hidden debug console.
class IConsoleManager {
public:
    using ServiceInterface = IConsoleManager;
    static constexpr std::string_view ServiceName = "Orvane.IConsoleManager";

    virtual ~IConsoleManager() = default;
    // A new array with the commands in order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<IConsoleCommand>> Commands() const = 0;
    virtual engine::Task<> Initialize() = 0;
    virtual void AddCommand(std::string description, ConsoleExecutor action) = 0;
};

}  // namespace Orvane
