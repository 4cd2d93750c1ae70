#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/progress/ILevelManagerData.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class IDataManager;

namespace Internal {

// One level's progress: {"stars", "scores", "is_rewarded"}.
struct LevelData {
    std::int32_t Stars = 0;
    std::int32_t Scores = 0;
    bool IsRewarded = false;

    bool operator==(const LevelData&) const = default;
};

// One mode's progress: {"is_unlocked", "levels"}; the list's length is the number of open levels,
// and a mode without a list (null) has none.
struct LevelModeData {
    bool IsUnlocked = false;
    std::optional<std::vector<LevelData>> Levels;

    bool operator==(const LevelModeData&) const = default;
};

}  // namespace Internal

// The progress record under "level_manager_data": {"modes": {mode id: mode, ...}} over the data
// store. Modes keep the order they were first written in.
class LevelManagerData final : public ILevelManagerData {
public:
    struct Data {
        std::optional<std::vector<std::pair<std::string, Internal::LevelModeData>>> Modes;

        bool operator==(const Data&) const = default;
    };

    static constexpr std::string_view Key = "level_manager_data";

    // dataManager is shared with its other users.
    explicit LevelManagerData(std::shared_ptr<IDataManager> dataManager);

    engine::Task<> Initialize() override;
    [[nodiscard]] bool IsModeUnlocked(std::string_view mode) const override;
    void UnlockMode(std::string_view mode) override;
    [[nodiscard]] std::int32_t GetUnlockedLevels(std::string_view mode) const override;
    [[nodiscard]] std::int32_t GetStars(std::string_view mode, std::int32_t level) const override;
    [[nodiscard]] std::int32_t GetScores(std::string_view mode, std::int32_t level) const override;
    void UnlockLevels(std::string_view mode, std::int32_t level) override;
    void CompleteLevel(std::string_view mode, std::int32_t level, std::int32_t stars, std::int32_t scores,
                       bool isLastLevel) override;
    void ClaimRewards(std::string_view mode, std::int32_t level, bool isRewarded) override;
    [[nodiscard]] bool IsRewarded(std::string_view mode, std::int32_t level) const override;

private:
    [[nodiscard]] const Internal::LevelModeData* FindMode(std::string_view mode) const;
    [[nodiscard]] Internal::LevelData ReadLevel(std::string_view mode, std::int32_t level) const;
    Internal::LevelModeData& EnsureMode(std::string_view mode);
    // The entry of level, appending fresh entries up to it; null for a negative level (the mode
    // and its list are still made).
    Internal::LevelData* EnsureLevel(std::string_view mode, std::int32_t level);
    Data& Record();
    void Save();

    std::shared_ptr<IDataManager> _dataManager;
    std::unique_ptr<Data> _data;  // absent until loaded
};

// A member of the wrong kind or a number outside 32 bits makes the whole text unreadable.
void to_json(engine::Json& json, const LevelManagerData::Data& data);
void from_json(const engine::Json& json, LevelManagerData::Data& data);

}  // namespace Orvane
