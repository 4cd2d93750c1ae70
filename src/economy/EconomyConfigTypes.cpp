/*
 * Binds the type tags found in the economy's JSON assets to the FromJson functions that build
 * them. The economy folder's database sits in a function-local static that
 * RegisterEconomyConfigTypes fills and the EconomyAsset reader fetches each time it runs. In that
 * reader the database passed in reads the reference and takes the error, while the economy's own
 * database loads the asset that was named.
 */
#include "economy/EconomyConfigTypes.h"

#include <memory>

#include "core/config/ConfigAssetDatabase.h"
#include "economy/InventoryManagerConfigs.h"
#include "economy/ItemCatalogue.h"
#include "economy/ScriptableStoreManagerConfig.h"
#include "economy/UpgradeManagerConfigs.h"
#include "economy/console/ConsoleCommandConfigs.h"
#include "economy/console/ConsoleDialog.h"
#include "economy/progress/LevelManagerConfigs.h"

namespace Orvane {
namespace {

// One database for the economy's folder, so every configuration that names the catalogue shares
// one copy of it.
std::shared_ptr<ConfigAssetDatabase>& EconomyDatabase() {
    // Null until RegisterEconomyConfigTypes assigns it through the returned reference, which is
    // why the reader below tests it.
    static std::shared_ptr<ConfigAssetDatabase> database;
    return database;
}

}  // namespace

void RegisterEconomyConfigTypes(const std::filesystem::path& assetFolder) {
    using namespace Internal;
    const std::filesystem::path economyFolder = assetFolder / "config" / "economy";
    // Assigning a new database releases this holder's share of the earlier one. With assetFolder
    // "data" the folder is data/config/economy.
    EconomyDatabase() = std::make_shared<ConfigAssetDatabase>(economyFolder);
    ItemCatalogue::SetFolderForMessages(economyFolder.string());

    ConfigAssetDatabase::RegisterType("ItemCatalogue", &ItemCatalogue::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableItemImpl", &ScriptableItemImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableItemBundleImpl", &ScriptableItemBundleImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableStoreItemConfigImpl", &ScriptableStoreItemConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableInventoryItemConfigImpl",
                                      &ScriptableInventoryItemConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableUpgradeItemConfigImpl", &ScriptableUpgradeItemConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableStoreManagerConfig", &ScriptableStoreManagerConfig::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableInventoryManagerConfigImpl",
                                      &ScriptableInventoryManagerConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableUpgradeManagerConfig", &ScriptableUpgradeManagerConfig::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableLevelManagerConfigImpl", &ScriptableLevelManagerConfigImpl::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableLevelModeConfig", &ScriptableLevelModeConfig::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableLevelConfig", &ScriptableLevelConfig::FromJson);
    ConfigAssetDatabase::RegisterType("ScriptableConsoleManagerConfig", &ScriptableConsoleManagerConfig::FromJson);
    ConfigAssetDatabase::RegisterType("ConsoleCommandConfigAddBalance", &ConsoleCommandConfigAddBalance::FromJson);
    ConfigAssetDatabase::RegisterType("ConsoleCommandConfigOpenInspector",
                                      &ConsoleCommandConfigOpenInspector::FromJson);
    ConfigAssetDatabase::RegisterType("ConsoleCommandConfigUnlockLevels", &ConsoleCommandConfigUnlockLevels::FromJson);
    ConsoleDialog::RegisterTemplate();
    // Captures nothing and looks the database up at call time, so it follows whichever folder was
    // registered last.
    ConfigAssetDatabase::RegisterType("EconomyAsset", [](const engine::Json& data, ConfigAssetDatabase& database) {
        // Starts empty, so a reference whose "_name" was not filled in ends in the error below.
        std::string name;
        database.ReadValue(data, "_name", name);
        // The copied pointer keeps the database alive through Load even if the static is
        // reassigned meanwhile.
        auto economy = EconomyDatabase();
        if (!economy || name.empty()) {
            database.Error("EconomyAsset names no asset of the economy folder");
            // The type is spelled out because both returns of the lambda must deduce the same one;
            // a bare nullptr would not compile.
            return std::shared_ptr<ConfigAsset>();
        }
        return economy->Load(name);
    });
}

}  // namespace Orvane
