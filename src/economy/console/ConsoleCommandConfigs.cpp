/*
 * Defines the ready-made console commands and the asset that builds the console service from a
 * list of them. FromJson checks a command's settings at load time, while the executor it later
 * hands out looks its service up on each run. Executors capture copies of the settings or a shared
 * pointer, not the asset itself, so they stay usable after the asset is gone. Problems in the data
 * go to the asset database.
 */
#include "economy/console/ConsoleCommandConfigs.h"

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IStoreManager.h"
#include "economy/ItemCatalogue.h"
#include "economy/console/ConsoleManager.h"
#include "economy/progress/ILevelManager.h"
#include "economy/progress/LevelManagerConfigs.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {

std::string ConsoleCommandConfigAddBalance::Description() const {
    return engine::Format("Add {0} {1}", _amount, _item);
}

ConsoleExecutor ConsoleCommandConfigAddBalance::Executor() const {
    // Item and amount are copied into the closure, because the console keeps the executor and not
    // this asset.
    return [item = _item, amount = _amount]() -> engine::Task<> {
        // Resolved when the command runs, so a missing store fails the press, not the start-up.
        ServiceLocatorExtensions::Resolve<IStoreManager>(ServiceLocator::Instance())->AddBalance(item, amount);
        return engine::CompletedTask();
    };
}

std::shared_ptr<ConfigAsset> ConsoleCommandConfigAddBalance::FromJson(const engine::Json& data,
                                                                      ConfigAssetDatabase& database) {
    std::string item;
    std::int32_t amount = 0;
    database.ReadValue(data, "_item", item);
    database.ReadValue(data, "_amount", amount);
    // Without an item there is nothing to look up, so the catalogue is loaded only for a named
    // one. Neither branch returns, and the command is built from whatever was read.
    if (item.empty()) {
        database.Error("ConsoleCommandConfigAddBalance names no item");
    } else if (auto catalogue = LoadCatalogue(data, database)) {
        (void)catalogue->Require<ScriptableStoreItemConfig>(item, "ConsoleCommandConfigAddBalance");
    }
    return std::make_shared<ConsoleCommandConfigAddBalance>(std::move(item), amount);
}

ConsoleExecutor ConsoleCommandConfigOpenInspector::Executor() const {
    return []() -> engine::Task<> {
        // The inspector's own task is returned, so this command ends when that task does, unlike
        // the other two, which complete at once.
        return ServiceLocatorExtensions::Resolve<IAdsManager>(ServiceLocator::Instance())->OpenInspector();
    };
}

std::shared_ptr<ConfigAsset> ConsoleCommandConfigOpenInspector::FromJson(const engine::Json&, ConfigAssetDatabase&) {
    return std::make_shared<ConsoleCommandConfigOpenInspector>();
}

std::string ConsoleCommandConfigUnlockLevels::Description() const {
    // With a null mode the name is left empty, so the description can still be built.
    return "Unlock all " + (_mode ? _mode->Mode() : std::string()) + " levels";
}

ConsoleExecutor ConsoleCommandConfigUnlockLevels::Executor() const {
    return [mode = _mode]() -> engine::Task<> {
        // Resolved before the mode is tested, so the service is needed even when there is no mode
        // to unlock.
        auto manager = ServiceLocatorExtensions::Resolve<ILevelManager>(ServiceLocator::Instance());
        if (mode) {
            // The argument is the index of the last level, not a count: a mode with 20 levels
            // passes 19, and one with no levels passes -1.
            manager->GetMode(mode->Mode())->UnlockLevels(static_cast<std::int32_t>(mode->Levels().size()) - 1);
        }
        return engine::CompletedTask();
    };
}

std::shared_ptr<ConfigAsset> ConsoleCommandConfigUnlockLevels::FromJson(const engine::Json& data,
                                                                        ConfigAssetDatabase& database) {
    std::shared_ptr<ScriptableLevelModeConfig> mode;
    if (auto member = data.find("_mode"); member != data.end()) {
        mode = database.Read<ScriptableLevelModeConfig>(*member, "_mode");
    }
    // Covers both an absent "_mode" member and one that could not be read as a level mode.
    if (!mode) {
        database.Error("ConsoleCommandConfigUnlockLevels names no level mode");
    }
    return std::make_shared<ConsoleCommandConfigUnlockLevels>(std::move(mode));
}

std::shared_ptr<IServiceInitializer> ScriptableConsoleManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    // The manager copies descriptions and executors in its constructor and keeps no reference to
    // this configuration.
    auto manager = std::make_shared<ConsoleManager>(*this);
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

std::shared_ptr<ConfigAsset> ScriptableConsoleManagerConfig::FromJson(const engine::Json& data,
                                                                      ConfigAssetDatabase& database) {
    auto config = std::make_shared<ScriptableConsoleManagerConfig>();
    // A missing or non-array "_commands" gives a console with no commands. Entries that yield no
    // asset are skipped, and the rest keep their order, which is also the order of the buttons.
    if (auto commands = data.find("_commands"); commands != data.end() && commands->is_array()) {
        for (const auto& command : *commands) {
            if (auto asset = database.Read<ScriptableConsoleCommandConfig>(command, "_commands")) {
                config->_commands.push_back(std::move(asset));
            }
        }
    }
    return config;
}

}  // namespace Orvane::Internal
