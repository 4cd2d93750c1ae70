#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/ServiceLocatorConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// The start-up configuration with one slot per framework service. Configs() answers the slots that
// are set, in the fixed slot order below; _serviceConfigs is kept but not answered.
class ScriptableServiceLocatorConfigImpl final : public ScriptableServiceLocatorConfig {
public:
    struct Slot {
        std::string_view field;        // JSON member of the asset
        std::string_view serviceName;  // service name a configuration in the slot must provide
    };
    static constexpr std::array<Slot, 17> Slots = {{
        {"_adsManager", "Orvane.IAdsManager"},
        {"_analyticsManager", "Orvane.IAnalyticsManager"},
        {"_canvasManager", "Orvane.ICanvasManager"},
        {"_consentManager", "Orvane.IConsentManager"},
        {"_consoleManager", "Orvane.IConsoleManager"},
        {"_dataManager", "Orvane.IDataManager"},
        {"_logManager", "Orvane.ILogManager"},
        {"_sceneManager", "ISceneManager"},
        {"_audioManager", "Orvane.IAudioManager"},
        {"_dialogManager", "Orvane.IDialogManager"},
        {"_inventoryManager", "Orvane.IInventoryManager"},
        {"_levelManager", "Orvane.ILevelManager"},
        {"_platformManager", "Orvane.IPlatformManager"},
        {"_popUpManager", "Orvane.IPopUpManager"},
        {"_remoteConfigManager", "Orvane.IRemoteConfigManager"},
        {"_storeManager", "Orvane.IStoreManager"},
        {"_upgradeManager", "Orvane.IUpgradeManager"},
    }};

    ScriptableServiceLocatorConfigImpl() = default;

    // Puts config in the slot of the service it provides; false (nothing changes) when it provides
    // none of the slot services.
    bool SetSlot(std::shared_ptr<ScriptableServiceConfig> config);
    void SetServiceConfigs(std::vector<std::shared_ptr<ScriptableServiceConfig>> configs);

    [[nodiscard]] std::vector<std::shared_ptr<IServiceConfig>> Configs() const override;
    [[nodiscard]] const std::vector<std::shared_ptr<ScriptableServiceConfig>>& ServiceConfigs() const {
        return _serviceConfigs;
    }

    // The editor's check of _serviceConfigs: refuses an entry that provides a slot service, with
    // "Duplicated type " + that interface's full name.
    static bool ValidateConfigs(const std::vector<std::shared_ptr<ScriptableServiceConfig>>& value,
                                std::string& message);

    // Builds the asset from {"type": ..., "<slot field>": config, ..., "_serviceConfigs": [config, ...]}.
    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    static int SlotOf(const IServiceConfig& config);

    std::array<std::shared_ptr<ScriptableServiceConfig>, Slots.size()> _slots;
    std::vector<std::shared_ptr<ScriptableServiceConfig>> _serviceConfigs;
};

}  // namespace Orvane
