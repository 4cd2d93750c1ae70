/*
 * Keeps the console's commands in one list, configured ones first, and wraps each executor in a
 * command object that runs it on request.
 */
#include "economy/console/ConsoleManager.h"

namespace Orvane {

engine::Task<> ConsoleCommand::Execute() { return _executor ? _executor() : engine::CompletedTask(); }

ConsoleManager::ConsoleManager(const IConsoleManagerConfig& config) {
    for (const auto& command : config.Commands()) {
        // Null entries are dropped, so later readers of the list need no check for them.
        if (command) {
            _commands.push_back(std::make_shared<ConsoleCommand>(command->Description(), command->Executor()));
        }
    }
}

void ConsoleManager::AddCommand(std::string description, ConsoleExecutor action) {
    _commands.push_back(std::make_shared<ConsoleCommand>(std::move(description), std::move(action)));
}

void ConsoleManagerExtensions::AddCommand(IConsoleManager& manager, std::string description,
                                          std::function<void()> action) {
    // Adapts a plain function to the task-returning executor; an empty function gives a command
    // that does nothing.
    manager.AddCommand(std::move(description), [action = std::move(action)]() -> engine::Task<> {
        if (action) action();
        return engine::CompletedTask();
    });
}

}  // namespace Orvane
