#pragma once

#include <memory>

#include "core/log/ILogManager.h"
#include "core/services/ServiceConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide ILogManager; their step waits for the log's output at most 1 s.
class ScriptableLogManagerConfig : public ScriptableServiceConfig {
public:
    static constexpr float InitializeTimeOut = 1.0f;

    [[nodiscard]] const Type& Service() const override { return Type::Of<ILogManager>(); }

protected:
    static std::shared_ptr<IServiceInitializer> InitializerOf(std::shared_ptr<ILogManager> manager);
};

// A log to the crash-report service.
class ScriptableFirebaseLogManagerConfig final : public ScriptableLogManagerConfig {
public:
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

// A log to the engine's console; "_isStackTraceEnabled" (default true) says whether lines carry
// a stack trace.
class ScriptableConsoleLogManagerConfig final : public ScriptableLogManagerConfig {
public:
    explicit ScriptableConsoleLogManagerConfig(bool isStackTraceEnabled = true)
        : _isStackTraceEnabled(isStackTraceEnabled) {}

    [[nodiscard]] bool IsStackTraceEnabled() const { return _isStackTraceEnabled; }
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    bool _isStackTraceEnabled;
};

}  // namespace Orvane
