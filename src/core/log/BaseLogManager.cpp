/*
 * Formats log lines and holds them back until the bridge behind them answers. Initialize starts
 * Run, which puts a time limit on InitializeBridge; that coroutine stores the answer in the shared
 * state and, when ready, flushes the queue. Log consults the same answer. If Initialize is never
 * called, lines just keep queueing.
 */
#include "core/log/BaseLogManager.h"

#include "core/schedule/TaskExtensions.h"
#include "platform/core/Console.h"

namespace Orvane::Internal {

BaseLogManager::BaseLogManager(std::shared_ptr<ILogBridge> bridge) : _state(std::make_shared<State>()) {
    _state->bridge = std::move(bridge);
}

engine::Task<> BaseLogManager::Initialize(float timeOut) {
    if (!_initializer) {
        _initializer = Run(_state, timeOut);
    }
    return *_initializer;
}

void BaseLogManager::Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                         int sourceLineNumber) {
    const auto slash = sourceFilePath.find_last_of('/');
    // "src/ui/App.cpp" becomes "App.cpp"; a path without '/' is kept whole.
    const std::string_view file = slash == std::string_view::npos ? sourceFilePath : sourceFilePath.substr(slash + 1);
    std::string line;
    // The 16 covers five separator characters plus the longest int, "-2147483648", at eleven.
    line.reserve(file.size() + memberName.size() + message.size() + 16);
    line.append(file).append(":").append(std::to_string(sourceLineNumber)).append(": ").append(memberName);
    if (!message.empty()) {
        line.append(": ").append(message);
    }
    // No value yet means queue, true means write, false means the line is discarded.
    if (!_state->initialized.has_value()) {
        _state->pendingMessages.push_back(std::move(line));
    } else if (*_state->initialized) {
        _state->bridge->Log(line);
    }
}

// The state is taken by value so the coroutine frame owns a share of it; a reference could dangle
// across the await.
engine::Task<> BaseLogManager::Run(std::shared_ptr<State> state, float timeOut) {
    co_await TaskExtensions::AddTimeOut(InitializeBridge(state), timeOut);
}

engine::Task<> BaseLogManager::InitializeBridge(std::shared_ptr<State> state) {
    bool ready = false;
    try {
        ready = co_await state->bridge->Initialize();
    } catch (const std::exception& error) {
        // A failed output is an output that is not ready: drop lines instead of queueing them for
        // the rest of the run. Before the time-out the failure also fails the initialise step.
        state->initialized = false;
        state->pendingMessages.clear();
        engine::Console::Error(std::string("The log output failed to start; its lines are dropped: ") + error.what());
        throw;
    }
    state->initialized = ready;
    if (ready) {
        while (!state->pendingMessages.empty()) {
            // The line leaves the queue before it is written, so a Log that throws cannot leave it
            // there to be written twice.
            std::string line = std::move(state->pendingMessages.front());
            state->pendingMessages.pop_front();
            state->bridge->Log(line);
        }
    }
}

}  // namespace Orvane::Internal

namespace Orvane {

std::shared_ptr<ILogManager> ConsoleLogManager::Builder::Build() const {
    return std::make_shared<Internal::BaseLogManager>(
        std::make_shared<Internal::ConsoleLogBridge>(_isStackTraceEnabled));
}

std::shared_ptr<ILogManager> FirebaseLogManager::Builder::Build() const {
    return std::make_shared<Internal::BaseLogManager>(std::make_shared<Internal::FirebaseLogBridge>());
}

}  // namespace Orvane
