#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace Orvane::Internal {

// Configurations that provide IAnalyticsManager; their start-up step awaits Initialize(1.0) of the
// built service.
class ScriptableAnalyticsManagerConfig : public ScriptableServiceConfig {
public:
    static constexpr float InitializeTimeOut = 1.0f;

    [[nodiscard]] const Type& Service() const override { return Type::Of<IAnalyticsManager>(); }

protected:
    static std::shared_ptr<IServiceInitializer> InitializerOf(std::shared_ptr<IAnalyticsManager> manager);
};

// Analytics over the Firebase back end, after the configured consent step.
class ScriptableFirebaseAnalyticsManagerConfig final : public ScriptableAnalyticsManagerConfig {
public:
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

// Analytics over the attribution tracker: "_androidGuid" and "_iosGuid", blank ones counting as
// absent; building without an Android GUID fails with "AndroidGuid is null".
class ScriptableKochavaAnalyticsManagerConfig final : public ScriptableAnalyticsManagerConfig {
public:
    ScriptableKochavaAnalyticsManagerConfig(std::string androidGuid, std::string iosGuid)
        : _androidGuid(std::move(androidGuid)), _iosGuid(std::move(iosGuid)) {}

    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _androidGuid;
    std::string _iosGuid;
};

// Analytics written to the engine's console; waits for no consent.
class ScriptableConsoleAnalyticsManagerConfig final : public ScriptableAnalyticsManagerConfig {
public:
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

// Analytics sent to every child configuration's service ("_configs", in order). It depends on the
// children's dependencies in child order and hands each child its own slice of them.
class ScriptableMultiAnalyticsManagerConfig final : public ScriptableAnalyticsManagerConfig {
public:
    explicit ScriptableMultiAnalyticsManagerConfig(
        std::vector<std::shared_ptr<ScriptableAnalyticsManagerConfig>> configs)
        : _configs(std::move(configs)) {}

    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::vector<std::string> MissingPackages() const override;
    // Fails with a child's build error, or its "Missing packages: ..." when a child's SDK is absent.
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<std::shared_ptr<ScriptableAnalyticsManagerConfig>> _configs;  // no null entries
};

// Analytics over the AppsFlyer SDK, which this build does not have: its start-up always fails with
// "Missing packages: " + PackageId. Its settings are kept and never read.
class ScriptableAppsFlyerAnalyticsManagerConfig final : public ScriptableAnalyticsManagerConfig {
public:
    static constexpr std::string_view PackageId = "com.appsflyer.sdk";

    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::vector<std::string> MissingPackages() const override { return {std::string(PackageId)}; }
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _devKey;
    std::string _appId;
    bool _isDebug = false;
};

}  // namespace Orvane::Internal
