#pragma once

#include <string_view>

#include "platform/core/Task.h"

namespace Orvane::Internal {

// Where a log's lines go. Initialize answers whether the output is ready; lines are passed only
// after it answered true.
class ILogBridge {
public:
    virtual ~ILogBridge() = default;

    virtual engine::Task<bool> Initialize() = 0;
    virtual void Log(std::string_view line) = 0;
};

// Lines to the engine's console as information, with or without a stack trace. Ready at once.
class ConsoleLogBridge final : public ILogBridge {
public:
    explicit ConsoleLogBridge(bool isStackTraceEnabled);

    engine::Task<bool> Initialize() override;
    void Log(std::string_view line) override;

private:
    bool _isStackTraceEnabled;
};

// Lines to the crash-report service's log, once the Firebase services are ready. Turns on the
// reporting of uncaught exceptions as fatal whatever the readiness check answered.
class FirebaseLogBridge final : public ILogBridge {
public:
    engine::Task<bool> Initialize() override;
    void Log(std::string_view line) override;
};

}  // namespace Orvane::Internal
