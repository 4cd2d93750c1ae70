#pragma once

#include <memory>
#include <vector>

#include "gameplay/contracts/ILevelService.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Task.h"

namespace Orvane {
class IDataManager;
}

namespace App {

// The level service over the record "level_data" {"currentLevel","currentLevelId"}.
class DefaultLevelService final : public ILevelService {
public:
    static constexpr std::string_view DataKey = "level_data";

    struct Data {
        int currentLevel = 0;
        int currentLevelId = 0;
        bool operator==(const Data&) const = default;
    };

    // A level-range model kept with the service; nothing reads it.
    struct Range {
        int from = 0;
        int to = 0;
    };
    struct LevelRangeConfig {
        Range level_range;
        float soft_block_fill_rate = 0.0f;
    };
    struct Config {
        std::vector<LevelRangeConfig> levels;
    };

    explicit DefaultLevelService(std::shared_ptr<Orvane::IDataManager> dataManager);

    // Awaits the data store, then loads the record; answers true. Each call loads again.
    engine::Task<bool> Initialize();
    void Destroy() {}

    [[nodiscard]] int MaxLevel() const override { return _data.currentLevel; }
    void SetMaxLevel(int value) override;
    [[nodiscard]] int CurrentLevelId() const override { return _data.currentLevelId; }
    void SetCurrentLevelId(int value) override;

private:
    Config _config;
    std::shared_ptr<Orvane::IDataManager> _dataManager;
    Data _data;
};

void to_json(engine::Json& json, const DefaultLevelService::Range& range);
void from_json(const engine::Json& json, DefaultLevelService::Range& range);
void to_json(engine::Json& json, const DefaultLevelService::LevelRangeConfig& config);
void from_json(const engine::Json& json, DefaultLevelService::LevelRangeConfig& config);
void to_json(engine::Json& json, const DefaultLevelService::Config& config);
void from_json(const engine::Json& json, DefaultLevelService::Config& config);

void to_json(engine::Json& json, const DefaultLevelService::Data& data);
// Tolerant: keeps every valid member, takes the default for the rest and logs what it dropped.
void from_json(const engine::Json& json, DefaultLevelService::Data& data);

}  // namespace App
