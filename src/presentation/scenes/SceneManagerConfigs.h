#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "core/services/ServiceConfig.h"
#include "platform/core/JsonFwd.h"
#include "presentation/scenes/ISceneManager.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide ISceneManager.
class ScriptableSceneManagerConfig : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<ISceneManager>(); }
};

// Makes the transition the scene service runs its loads behind.
class ScriptableSceneTransitionConfig : public ConfigAsset {
public:
    [[nodiscard]] virtual std::shared_ptr<ISceneTransition> Create() const = 0;
};

// {"type": "ScriptableSceneTransitionFadeConfig", "_duration": seconds}: the shared fade overlay
// in before a load and out after it; the duration is read each time a fade starts.
class ScriptableSceneTransitionFadeConfig final : public ScriptableSceneTransitionConfig {
public:
    ScriptableSceneTransitionFadeConfig() = default;
    explicit ScriptableSceneTransitionFadeConfig(float duration) : _duration(duration) {}

    [[nodiscard]] std::shared_ptr<ISceneTransition> Create() const override;
    [[nodiscard]] float Duration() const noexcept { return _duration; }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    float _duration = 0.3f;
};

// {"type": "ScriptableSceneManagerConfigImpl", "_transitionConfig": transition asset or none}.
class ScriptableSceneManagerConfigImpl final : public ScriptableSceneManagerConfig {
public:
    ScriptableSceneManagerConfigImpl() = default;
    explicit ScriptableSceneManagerConfigImpl(std::shared_ptr<ScriptableSceneTransitionConfig> transition)
        : _transitionConfig(std::move(transition)) {}

    // Without a transition asset the loads run without a visual transition.
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::shared_ptr<ScriptableSceneTransitionConfig> _transitionConfig;
};

// {"type": "ScriptableAddressableSceneManagerConfig"}: the variant for an asset-streaming package
// this build lacks; choosing it fails the start-up with "Missing packages: " and the package.
class ScriptableAddressableSceneManagerConfig final : public ScriptableSceneManagerConfig {
public:
    static constexpr const char* Package = "asset-streaming";

    [[nodiscard]] std::vector<std::string> MissingPackages() const override { return {Package}; }
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;
};

}  // namespace Orvane
