/*
 * Builds the level configuration from JSON assets and creates the progress service from it.
 * Loading takes two passes: the FromJson methods first read modes, levels and rewards as they
 * stand, then the manager configuration links the reward items to its catalogue if at least one
 * level has rewards. CreateInitializer later passes the finished configuration to a LevelManager.
 */
#include "economy/progress/LevelManagerConfigs.h"

#include <stdexcept>

#include "core/config/ConfigAssetDatabase.h"
#include "core/data/IDataManager.h"
#include "economy/ItemCatalogue.h"
#include "economy/progress/LevelManager.h"
#include "platform/core/Json.h"

namespace Orvane {

void ScriptableLevelConfig::Link(const Internal::ItemLinker& linker, const std::string& context) {
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        // The position is added so that a report can point at one entry, as in "level mode 'a'
        // level 2 reward 0".
        _rewards[i].Link(linker, context + " reward " + std::to_string(i));
    }
}

std::shared_ptr<ConfigAsset> ScriptableLevelConfig::FromJson(const engine::Json& data, ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableLevelConfig>();
    asset->_rewards = Internal::SerializableItemBundle::ReadArray(data, "_rewards", database);
    return asset;
}

std::shared_ptr<const ILevelConfig> ScriptableLevelModeConfig::GetLevel(std::int32_t level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= _levels.size()) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
    return _levels[static_cast<std::size_t>(level)];
}

std::shared_ptr<ConfigAsset> ScriptableLevelModeConfig::FromJson(const engine::Json& data,
                                                                 ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableLevelModeConfig>();
    database.ReadValue(data, "_mode", asset->_mode);
    database.ReadValue(data, "_unlockedLevels", asset->_unlockedLevels);
    if (auto levels = data.find("_levels"); levels != data.end() && levels->is_array()) {
        for (const auto& level : *levels) {
            // A level that reads as null still takes its slot, because the position is the level
            // index and the size sets MaxLevel(). Dropping it would shift the later levels against
            // the saved progress.
            asset->_levels.push_back(database.Read<ScriptableLevelConfig>(level, "_levels"));
        }
    }
    return asset;
}

namespace Internal {

std::vector<const Type*> ScriptableLevelManagerConfigImpl::DependentServices() const {
    // CreateInitializer fetches the data manager by position, so its index 0 has to match the
    // order of this list.
    return {&Type::Of<IDataManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableLevelManagerConfigImpl::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    auto manager = std::make_shared<LevelManager>(Dependency<IDataManager>(services, 0), *this);
    // The lambda shares ownership of the manager, so the manager lives at least as long as the
    // lambda.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

std::shared_ptr<ConfigAsset> ScriptableLevelManagerConfigImpl::FromJson(const engine::Json& data,
                                                                        ConfigAssetDatabase& database) {
    auto config = std::make_shared<ScriptableLevelManagerConfigImpl>();
    if (auto modes = data.find("_modes"); modes != data.end() && modes->is_array()) {
        for (const auto& mode : *modes) {
            // Empty slots of the asset are left out.
            if (auto asset = database.Read<ScriptableLevelModeConfig>(mode, "_modes")) {
                config->_modes.push_back(std::move(asset));
            }
        }
    }
    bool hasRewards = false;
    for (const auto& mode : config->_modes) {
        for (const auto& level : mode->Levels()) {
            // One non-empty list is enough. Level slots can be null, hence the check first.
            hasRewards = hasRewards || (level && !level->Rewards().empty());
        }
    }
    if (!hasRewards) {
        return config;  // nothing to resolve, so no catalogue is needed
    }
    auto catalogue = LoadCatalogue(data, database);
    // Without a catalogue the configuration is still returned, with its reward items left
    // unlinked.
    if (!catalogue) {
        return config;
    }
    // Both lambdas refer to the local catalogue, so the linker must not be used after this method
    // returns.
    const ItemLinker linker{[&](const std::string& id) { return catalogue->Find(id); },
                            [&](const std::string& message) { catalogue->Report(message); }};
    for (const auto& mode : config->_modes) {
        for (std::size_t i = 0; i < mode->Levels().size(); ++i) {
            if (const auto& level = mode->Levels()[i]) {
                level->Link(linker, "level mode '" + mode->Mode() + "' level " + std::to_string(i));
            }
        }
    }
    return config;
}

}  // namespace Internal
}  // namespace Orvane
