#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/log/ILogManager.h"
#include "core/log/LogBridge.h"

namespace Orvane::Internal {

// A log over a bridge. Lines logged before the bridge has answered wait in a queue and are written,
// in order, once it answers ready; when it answers not ready (or fails) they and every later line
// are dropped. Initialize waits for the bridge at most its time-out; the bridge is not stopped by
// it, and a later answer still drains or drops the queue.
class BaseLogManager final : public ILogManager {
public:
    explicit BaseLogManager(std::shared_ptr<ILogBridge> bridge);

    using ILogManager::Log;
    engine::Task<> Initialize(float timeOut) override;
    void Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
             int sourceLineNumber) override;

    // Lines waiting for the bridge.
    [[nodiscard]] std::size_t PendingCount() const { return _state->pendingMessages.size(); }

private:
    // Shared with the bridge's initialisation, which may answer after this manager is gone.
    struct State {
        std::shared_ptr<ILogBridge> bridge;
        std::deque<std::string> pendingMessages;
        std::optional<bool> initialized;
    };

    static engine::Task<> Run(std::shared_ptr<State> state, float timeOut);
    static engine::Task<> InitializeBridge(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
    std::optional<engine::Task<>> _initializer;
};

}  // namespace Orvane::Internal

namespace Orvane {

// A log to the engine's console, with stack traces unless switched off.
class ConsoleLogManager {
public:
    class Builder {
    public:
        [[nodiscard]] bool IsStackTraceEnabled() const { return _isStackTraceEnabled; }
        Builder& SetIsStackTraceEnabled(bool enabled) {
            _isStackTraceEnabled = enabled;
            return *this;
        }
        [[nodiscard]] std::shared_ptr<ILogManager> Build() const;

    private:
        bool _isStackTraceEnabled = true;
    };
};

// A log to the crash-report service.
class FirebaseLogManager {
public:
    class Builder {
    public:
        [[nodiscard]] std::shared_ptr<ILogManager> Build() const;
    };
};

}  // namespace Orvane
