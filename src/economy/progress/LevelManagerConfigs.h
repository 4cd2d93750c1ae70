#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "economy/ScriptableItems.h"
#include "economy/progress/ILevelManager.h"
#include "economy/progress/ILevelManagerConfig.h"

namespace Orvane {

// The configuration asset of the level progress service.
class ScriptableLevelManagerConfig : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<ILevelManager>(); }
};

// {"type": "ScriptableLevelConfig", "_rewards": [{"_item": id, "_amount": n}, ...]}
class ScriptableLevelConfig final : public ConfigAsset,
                                    public ILevelConfig,
                                    public std::enable_shared_from_this<ScriptableLevelConfig> {
public:
    [[nodiscard]] ItemBundles Rewards() const override { return Internal::ShareBundles(shared_from_this(), _rewards); }
    // Resolves the reward items in the catalogue; context names the level in reports.
    void Link(const Internal::ItemLinker& linker, const std::string& context);

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<Internal::SerializableItemBundle> _rewards;
};

// {"type": "ScriptableLevelModeConfig", "_mode": id, "_unlockedLevels": n, "_levels": [level, ...]}
class ScriptableLevelModeConfig final : public ConfigAsset, public ILevelModeConfig {
public:
    [[nodiscard]] std::string Mode() const override { return _mode; }
    [[nodiscard]] std::int32_t UnlockedLevels() const override { return _unlockedLevels; }
    [[nodiscard]] std::int32_t MaxLevel() const override { return static_cast<std::int32_t>(_levels.size()) - 1; }
    // A level asset that could not be loaded reads as null.
    [[nodiscard]] std::shared_ptr<const ILevelConfig> GetLevel(std::int32_t level) const override;

    [[nodiscard]] const std::vector<std::shared_ptr<ScriptableLevelConfig>>& Levels() const { return _levels; }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _mode;
    std::int32_t _unlockedLevels = 0;
    std::vector<std::shared_ptr<ScriptableLevelConfig>> _levels;
};

namespace Internal {

// {"type": "ScriptableLevelManagerConfigImpl", "_catalogue": "items", "_modes": [mode, ...]}, built
// with the data store.
class ScriptableLevelManagerConfigImpl final : public ScriptableLevelManagerConfig, public ILevelManagerConfig {
public:
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    [[nodiscard]] std::vector<std::shared_ptr<const ILevelModeConfig>> Modes() const override {
        return {_modes.begin(), _modes.end()};
    }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<std::shared_ptr<ScriptableLevelModeConfig>> _modes;
};

}  // namespace Internal
}  // namespace Orvane
