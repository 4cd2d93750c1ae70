#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Task.h"

namespace Orvane {

// Where the level progress is kept. Reads of modes and levels without a record answer defaults
// and write nothing; every change saves the record at once. Not usable before Initialize.
class ILevelManagerData {
public:
    virtual ~ILevelManagerData() = default;

    virtual engine::Task<> Initialize() = 0;
    [[nodiscard]] virtual bool IsModeUnlocked(std::string_view mode) const = 0;
    virtual void UnlockMode(std::string_view mode) = 0;
    [[nodiscard]] virtual std::int32_t GetUnlockedLevels(std::string_view mode) const = 0;
    [[nodiscard]] virtual std::int32_t GetStars(std::string_view mode, std::int32_t level) const = 0;
    [[nodiscard]] virtual std::int32_t GetScores(std::string_view mode, std::int32_t level) const = 0;
    virtual void UnlockLevels(std::string_view mode, std::int32_t level) = 0;
    virtual void CompleteLevel(std::string_view mode, std::int32_t level, std::int32_t stars, std::int32_t scores,
                               bool isLastLevel) = 0;
    virtual void ClaimRewards(std::string_view mode, std::int32_t level, bool isRewarded) = 0;
    // The stored claimed flag of the level; false without a record.
    [[nodiscard]] virtual bool IsRewarded(std::string_view mode, std::int32_t level) const = 0;
};

}  // namespace Orvane
