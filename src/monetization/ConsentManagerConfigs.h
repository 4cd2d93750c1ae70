#pragma once

#include <memory>

#include "core/services/ServiceConfig.h"
#include "monetization/IConsentManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide IConsentManager. Their start-up step waits for the consent step at
// most InitializeTimeOut seconds of game time, so a step that never answers cannot hold up the
// start-up; the step itself goes on and the analytics services keep waiting for it.
class ScriptableConsentManagerConfig : public ScriptableServiceConfig {
public:
    static constexpr float InitializeTimeOut = 1.0f;

    [[nodiscard]] const Type& Service() const override { return Type::Of<IConsentManager>(); }

protected:
    static std::shared_ptr<IServiceInitializer> InitializerOf(std::shared_ptr<IConsentManager> manager);
};

// The consent step as the mediation SDK's start.
class ScriptableAppLovinConsentManagerConfig final : public ScriptableConsentManagerConfig {
public:
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

// A consent step that is over at once.
class ScriptableNullConsentManagerConfig final : public ScriptableConsentManagerConfig {
public:
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

}  // namespace Orvane
