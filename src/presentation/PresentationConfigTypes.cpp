/*
 * Registers what the presentation configuration needs: interface art, press animations, templates,
 * and one factory per configuration type name. The factories are only handed over here;
 * ConfigAssetDatabase uses them to build configurations from JSON.
 */
#include "presentation/PresentationConfigTypes.h"

#include <memory>

#include "core/config/ConfigAssetDatabase.h"
#include "presentation/UiArt.h"
#include "presentation/canvas/CanvasConfigs.h"
#include "presentation/canvas/PopUp.h"
#include "presentation/dialogs/DialogHelper.h"
#include "presentation/dialogs/DialogManagerConfigs.h"
#include "presentation/dialogs/InfoDialog.h"
#include "presentation/overlay/BlockDialog.h"
#include "presentation/scenes/SceneManagerConfigs.h"
#include "presentation/scenes/TransitionLayer.h"

namespace Orvane {

void RegisterPresentationConfigTypes(const std::filesystem::path& assetFolder) {
    // With an empty folder the loader is not called at all, so no error is logged for art that was
    // never asked for.
    if (!assetFolder.empty()) UiArt::Load(assetFolder);
    DialogHelper::RegisterAnimations();
    InfoDialog::RegisterTemplate();
    PopUp::RegisterTemplate();
    BlockDialog::RegisterTemplate();
    TransitionLayer::RegisterTemplate();
    // This factory ignores its JSON, so settings written beside the type name have no effect; the
    // object is always default-built. The name must match the configuration text exactly.
    ConfigAssetDatabase::RegisterType("ScriptableCanvasManagerConfigImpl",
                                      [](const engine::Json&, ConfigAssetDatabase&) {
                                          return std::make_shared<ScriptableCanvasManagerConfigImpl>();
                                      });
    // Here the type's own FromJson is the factory, so its settings do come from the JSON.
    ConfigAssetDatabase::RegisterType("ScriptablePopUpManagerConfig", &ScriptablePopUpManagerConfig::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableDialogManagerConfigImpl",
                                      &ScriptableDialogManagerConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableSceneManagerConfigImpl", &ScriptableSceneManagerConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableSceneTransitionFadeConfig",
                                      &ScriptableSceneTransitionFadeConfig::FromJson);
    // Default-built like the canvas configuration: the JSON selects the type and nothing more.
    ConfigAssetDatabase::RegisterType("ScriptableAddressableSceneManagerConfig",
                                      [](const engine::Json&, ConfigAssetDatabase&) {
                                          return std::make_shared<ScriptableAddressableSceneManagerConfig>();
                                      });
}

}  // namespace Orvane
