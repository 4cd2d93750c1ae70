#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/console/IConsoleManager.h"

namespace Orvane {

class ConsoleCommand final : public IConsoleCommand {
public:
    ConsoleCommand(std::string description, ConsoleExecutor executor)
        : _executor(std::move(executor)), _description(std::move(description)) {}

    [[nodiscard]] std::string Description() const override { return _description; }
    // Calls the executor and answers its task (a completed one when there is none).
    engine::Task<> Execute() override;

private:
    ConsoleExecutor _executor;
    std::string _description;
};

// The console's commands: those of the configuration, read once at construction (so a
// description that depends on asset fields is fixed then), then those added at run time.
class ConsoleManager final : public IConsoleManager {
public:
    explicit ConsoleManager(const IConsoleManagerConfig& config);

    [[nodiscard]] std::vector<std::shared_ptr<IConsoleCommand>> Commands() const override { return _commands; }
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    void AddCommand(std::string description, ConsoleExecutor action) override;

private:
    std::vector<std::shared_ptr<IConsoleCommand>> _commands;
};

struct ConsoleManagerExtensions {
    // Adds a command that runs a plain action and completes at once.
    static void AddCommand(IConsoleManager& manager, std::string description, std::function<void()> action);
};

}  // namespace Orvane
