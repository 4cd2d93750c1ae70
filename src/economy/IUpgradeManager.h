#pragma once

#include <string_view>

namespace Orvane {

// Upgradable items and their levels. An item's level is its balance in the store.
class IUpgradeManager {
public:
    using ServiceInterface = IUpgradeManager;
    static constexpr std::string_view ServiceName = "Orvane.IUpgradeManager";

    virtual ~IUpgradeManager() = default;

    // The level of the upgradable item id; 0 when id names no upgradable item. Never fails.
    [[nodiscard]] virtual int GetLevel(std::string_view id) = 0;
};

}  // namespace Orvane
