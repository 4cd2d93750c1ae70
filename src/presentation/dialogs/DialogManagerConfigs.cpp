/*
 * Turns a configured list of template paths into a running dialog service. FromJson fills the
 * paths, DependentServices names the canvas service, and CreateInitializer builds the
 * DialogManager, whose constructor calls back into Dialogs to resolve each path to a class.
 */
#include "presentation/dialogs/DialogManagerConfigs.h"

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Json.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/DialogManager.h"
#include "presentation/dialogs/DialogTemplates.h"

namespace Orvane {

std::vector<const Type*> ScriptableDialogManagerConfigImpl::DependentServices() const {
    return {&Type::Of<ICanvasManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableDialogManagerConfigImpl::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    // Index 0 is the position of ICanvasManager in DependentServices; the two must change
    // together.
    auto canvasManager = Dependency<ICanvasManager>(services, 0);
    // Templates must be registered before this point, because the constructor resolves the paths
    // at once.
    auto manager = std::make_shared<DialogManager>(std::move(canvasManager), *this);
    return std::make_shared<ServiceInitializer>(std::shared_ptr<IDialogManager>(manager),
                                                [] { return engine::CompletedTask(); });
}

std::vector<DialogTemplateEntry> ScriptableDialogManagerConfigImpl::Dialogs() const {
    std::vector<DialogTemplateEntry> entries;
    entries.reserve(_dialogs.size());
    // An unregistered path is kept with an empty type, so that the DialogManager constructor can
    // reject it by name.
    for (const std::string& path : _dialogs) entries.push_back({path, DialogTemplates::TypeOf(path)});
    return entries;
}

std::shared_ptr<ConfigAsset> ScriptableDialogManagerConfigImpl::FromJson(const engine::Json& data,
                                                                         ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableDialogManagerConfigImpl>();
    database.ReadValue(data, "_dialogs", asset->_dialogs);
    return asset;
}

}  // namespace Orvane
