/*
 * Implements the two log outputs as thin forwards: the console one is ready immediately, while the
 * crash-report one takes its readiness from FirebaseInitializer.
 */
#include "core/log/LogBridge.h"

#include "core/device/FirebaseInitializer.h"
#include "platform/core/Console.h"
#include "platform/sdk/Crashlytics.h"

namespace Orvane::Internal {

ConsoleLogBridge::ConsoleLogBridge(bool isStackTraceEnabled) : _isStackTraceEnabled(isStackTraceEnabled) {}

engine::Task<bool> ConsoleLogBridge::Initialize() { return engine::Task<bool>::FromResult(true); }

void ConsoleLogBridge::Log(std::string_view line) { engine::Console::Info(line, _isStackTraceEnabled); }

engine::Task<bool> FirebaseLogBridge::Initialize() {
    const bool ready = co_await FirebaseInitializer::Initialize();
    // Runs only after the await returns; if the initializer throws, this setting is not made.
    engine::Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
    co_return ready;
}

void FirebaseLogBridge::Log(std::string_view line) { engine::Crashlytics::Log(line); }

}  // namespace Orvane::Internal
