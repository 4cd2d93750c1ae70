/*
 * Turns configuration assets read from JSON into the scene service. FromJson fills an asset, and
 * CreateInitializer later asks its transition asset for a transition, wraps that in a SceneManager
 * and hands it to the service start-up.
 */
#include "presentation/scenes/SceneManagerConfigs.h"

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Json.h"
#include "presentation/scenes/SceneManager.h"
#include "presentation/scenes/SceneTransitions.h"
#include "presentation/scenes/TransitionLayer.h"

namespace Orvane {

std::shared_ptr<ISceneTransition> ScriptableSceneTransitionFadeConfig::Create() const {
    // The asset outlives the transition only if the transition holds it.
    auto self = std::make_shared<ScriptableSceneTransitionFadeConfig>(*this);
    // Both callbacks share the one copy, so its duration stays as it was when Create ran, and it
    // is freed with the last callback.
    return std::make_shared<ActionSceneTransition>([self] { return TransitionLayer::FadeIn(self->_duration); },
                                                   [self] { return TransitionLayer::FadeOut(self->_duration); });
}

std::shared_ptr<ConfigAsset> ScriptableSceneTransitionFadeConfig::FromJson(const engine::Json& data,
                                                                           ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableSceneTransitionFadeConfig>();
    // The asset starts with the default of 0.3 seconds before this read.
    database.ReadValue(data, "_duration", asset->_duration);
    return asset;
}

std::shared_ptr<IServiceInitializer> ScriptableSceneManagerConfigImpl::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    // The SceneManager constructor makes the same substitution, so a Create that answers null also
    // ends up with no visual transition.
    std::shared_ptr<ISceneTransition> transition =
        _transitionConfig ? _transitionConfig->Create() : std::make_shared<NullSceneTransition>();
    auto manager = std::make_shared<SceneManager>(std::move(transition));
    // The manager is passed as ISceneManager, the type Service() names, and its start step
    // completes at once because it has nothing to prepare.
    return std::make_shared<ServiceInitializer>(std::shared_ptr<ISceneManager>(manager),
                                                [] { return engine::CompletedTask(); });
}

std::shared_ptr<ConfigAsset> ScriptableSceneManagerConfigImpl::FromJson(const engine::Json& data,
                                                                        ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableSceneManagerConfigImpl>();
    // Without the key the member stays null, which CreateInitializer accepts.
    if (auto member = data.find("_transitionConfig"); member != data.end()) {
        asset->_transitionConfig = database.Read<ScriptableSceneTransitionConfig>(*member, "_transitionConfig");
    }
    return asset;
}

std::shared_ptr<IServiceInitializer> ScriptableAddressableSceneManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    // No manager is made here; the initializer only carries the names of the missing packages.
    return std::make_shared<NullServiceInitializer>(MissingPackages());
}

}  // namespace Orvane
