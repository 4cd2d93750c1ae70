#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "economy/console/IConsoleManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;
class ScriptableLevelModeConfig;

namespace Internal {

// The base of the command assets.
class ScriptableConsoleCommandConfig : public ConfigAsset, public IConsoleCommandConfig {};

// {"type": "ConsoleCommandConfigAddBalance", "_catalogue": "items", "_item": id, "_amount": n}:
// "Add {amount} {id}", which adds the amount to the store balance of the item (a negative amount
// lowers it).
class ConsoleCommandConfigAddBalance final : public ScriptableConsoleCommandConfig {
public:
    ConsoleCommandConfigAddBalance(std::string item, std::int32_t amount) : _item(std::move(item)), _amount(amount) {}

    [[nodiscard]] std::string Description() const override;
    [[nodiscard]] ConsoleExecutor Executor() const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _item;
    std::int32_t _amount;
};

// {"type": "ConsoleCommandConfigOpenInspector"}: "Open ad inspector".
class ConsoleCommandConfigOpenInspector final : public ScriptableConsoleCommandConfig {
public:
    [[nodiscard]] std::string Description() const override { return "Open ad inspector"; }
    [[nodiscard]] ConsoleExecutor Executor() const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

// {"type": "ConsoleCommandConfigUnlockLevels", "_mode": level mode asset}: "Unlock all {id} levels",
// which opens every level of that mode of the level progress service.
class ConsoleCommandConfigUnlockLevels final : public ScriptableConsoleCommandConfig {
public:
    explicit ConsoleCommandConfigUnlockLevels(std::shared_ptr<const ScriptableLevelModeConfig> mode)
        : _mode(std::move(mode)) {}

    [[nodiscard]] std::string Description() const override;
    [[nodiscard]] ConsoleExecutor Executor() const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::shared_ptr<const ScriptableLevelModeConfig> _mode;
};

// {"type": "ScriptableConsoleManagerConfig", "_commands": [command asset, ...]}: builds the
// console service, which needs no other service.
class ScriptableConsoleManagerConfig final : public ScriptableServiceConfig, public IConsoleManagerConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IConsoleManager>(); }
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;
    [[nodiscard]] std::vector<std::shared_ptr<const IConsoleCommandConfig>> Commands() const override {
        return {_commands.begin(), _commands.end()};
    }

    void SetCommands(std::vector<std::shared_ptr<ScriptableConsoleCommandConfig>> commands) {
        _commands = std::move(commands);
    }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<std::shared_ptr<ScriptableConsoleCommandConfig>> _commands;
};

}  // namespace Internal
}  // namespace Orvane
