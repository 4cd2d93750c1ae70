#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/IItem.h"

namespace Orvane {

// The framework's configuration of one level (not the game's level data).
class ILevelConfig {
public:
    virtual ~ILevelConfig() = default;

    [[nodiscard]] virtual ItemBundles Rewards() const = 0;
};

class ILevelModeConfig {
public:
    virtual ~ILevelModeConfig() = default;

    [[nodiscard]] virtual std::string Mode() const = 0;
    // Levels open from the start.
    [[nodiscard]] virtual std::int32_t UnlockedLevels() const = 0;
    [[nodiscard]] virtual std::int32_t MaxLevel() const = 0;
    // Throws std::out_of_range for an index outside 0 to MaxLevel().
    [[nodiscard]] virtual std::shared_ptr<const ILevelConfig> GetLevel(std::int32_t level) const = 0;
};

class ILevelManagerConfig {
public:
    virtual ~ILevelManagerConfig() = default;

    [[nodiscard]] virtual std::vector<std::shared_ptr<const ILevelModeConfig>> Modes() const = 0;
};

}  // namespace Orvane
