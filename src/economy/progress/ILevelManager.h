#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "economy/IItem.h"
#include "platform/core/Task.h"

namespace Orvane {

// One level of a mode, seen through the progress record. A view: it reads the record on every
// query, and a new one is made by every ILevelMode::GetLevel.
class ILevel {
public:
    virtual ~ILevel() = default;

    // 0-based.
    [[nodiscard]] virtual std::int32_t Index() const = 0;
    [[nodiscard]] virtual std::string Mode() const = 0;
    [[nodiscard]] virtual bool IsUnlocked() const = 0;
    // The best stars and score reached.
    [[nodiscard]] virtual std::int32_t Stars() const = 0;
    [[nodiscard]] virtual std::int32_t Scores() const = 0;
    // Whether the level's rewards were claimed.
    [[nodiscard]] virtual bool IsRewarded() const = 0;
    [[nodiscard]] virtual ItemBundles Rewards() const = 0;
    // Keeps the better of the stored and given stars, and of the scores, and opens the next level
    // unless this is the mode's last. Saves.
    virtual void Complete(std::int32_t stars, std::int32_t scores) = 0;
    // Marks the rewards claimed and saves; does nothing once they were claimed.
    virtual void ClaimRewards() = 0;
};

// A group of levels that open in order.
class ILevelMode {
public:
    virtual ~ILevelMode() = default;

    [[nodiscard]] virtual std::string Id() const = 0;
    [[nodiscard]] virtual bool IsUnlocked() const = 0;
    // The index of the mode's last level.
    [[nodiscard]] virtual std::int32_t MaxLevel() const = 0;
    // The number of open levels.
    [[nodiscard]] virtual std::int32_t UnlockedLevels() const = 0;
    virtual void Unlock() = 0;
    // Throws std::out_of_range for an index outside 0 to MaxLevel().
    [[nodiscard]] virtual std::shared_ptr<ILevel> GetLevel(std::int32_t level) = 0;
    // Opens every level up to and including level; levels never close again.
    virtual void UnlockLevels(std::int32_t level) = 0;
};

// Levels grouped in modes, with their stars, scores and claimed rewards, saved under
// "level_manager_data".
class ILevelManager {
public:
    using ServiceInterface = ILevelManager;
    static constexpr std::string_view ServiceName = "Orvane.ILevelManager";

    virtual ~ILevelManager() = default;

    // Loads the record and opens every configured mode's starting levels; every call awaits the
    // same run. Nothing else may be used before it has completed.
    virtual engine::Task<> Initialize() = 0;
    // A new view of a configured mode; throws std::out_of_range for an id that is not configured.
    [[nodiscard]] virtual std::shared_ptr<ILevelMode> GetMode(std::string_view mode) = 0;
};

}  // namespace Orvane
