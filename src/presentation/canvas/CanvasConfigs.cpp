/*
 * Creates the canvas and pop-up services from their configuration assets. Neither service has
 * anything to load, so both initializers return a completed task. The pop-up service takes the
 * canvas service as its one dependency, which must therefore exist first.
 */
#include "presentation/canvas/CanvasConfigs.h"

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Json.h"
#include "platform/core/Task.h"
#include "presentation/canvas/CanvasManager.h"
#include "presentation/canvas/PopUpManager.h"

namespace Orvane {

std::shared_ptr<IServiceInitializer> ScriptableCanvasManagerConfigImpl::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    auto manager = std::make_shared<CanvasManager>();
    return std::make_shared<ServiceInitializer>(std::shared_ptr<ICanvasManager>(manager),
                                                [] { return engine::CompletedTask(); });
}

// CreateInitializer reads the canvas service at index 0, its position in this list.
std::vector<const Type*> ScriptablePopUpManagerConfig::DependentServices() const {
    return {&Type::Of<ICanvasManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptablePopUpManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    auto canvasManager = Dependency<ICanvasManager>(services, 0);
    // The manager copies the template path out of this asset, so it does not depend on the asset's
    // lifetime afterwards.
    auto manager = std::make_shared<PopUpManager>(std::move(canvasManager), *this);
    return std::make_shared<ServiceInitializer>(std::shared_ptr<IPopUpManager>(manager),
                                                [] { return engine::CompletedTask(); });
}

std::shared_ptr<ConfigAsset> ScriptablePopUpManagerConfig::FromJson(const engine::Json& data,
                                                                    ConfigAssetDatabase& database) {
    // The new asset already holds the default template path before the read.
    auto asset = std::make_shared<ScriptablePopUpManagerConfig>();
    database.ReadValue(data, "_popUp", asset->_popUp);
    return asset;
}

}  // namespace Orvane
