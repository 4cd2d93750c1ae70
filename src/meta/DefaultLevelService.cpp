/*
 * Holds two level numbers in memory, and a setter that changes one passes the whole record to the
 * data manager. Initialize puts the stored record in place of the memory copy, so it belongs
 * before the first read or write. Before that, both numbers start at 0.
 */
#include "meta/DefaultLevelService.h"

#include "core/data/IDataManager.h"
#include "core/data/JsonRecord.h"
#include "platform/core/Json.h"

namespace App {

DefaultLevelService::DefaultLevelService(std::shared_ptr<Orvane::IDataManager> dataManager)
    : _dataManager(std::move(dataManager)) {}

engine::Task<bool> DefaultLevelService::Initialize() {
    co_await _dataManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
    co_return true;
}

// The maximum level is kept as currentLevel. A different value replaces it, a lower one too, and
// an equal one causes no save.
void DefaultLevelService::SetMaxLevel(int value) {
    if (_data.currentLevel != value) {
        _data.currentLevel = value;
        _dataManager->Set(DataKey, _data);
    }
}

void DefaultLevelService::SetCurrentLevelId(int value) {
    if (_data.currentLevelId != value) {
        _data.currentLevelId = value;
        _dataManager->Set(DataKey, _data);
    }
}

ORVANE_JSON_RECORD(DefaultLevelService::Range, from, to)
ORVANE_JSON_RECORD(DefaultLevelService::LevelRangeConfig, level_range, soft_block_fill_rate)
ORVANE_JSON_RECORD(DefaultLevelService::Config, levels)

void to_json(engine::Json& json, const DefaultLevelService::Data& data) {
    json = engine::Json::object();
    json["currentLevel"] = data.currentLevel;
    json["currentLevelId"] = data.currentLevelId;
}

void from_json(const engine::Json& json, DefaultLevelService::Data& data) {
    // Resetting first makes a missing or faulty member end as 0, not as what data held before.
    data = DefaultLevelService::Data{};
    Orvane::JsonReader reader;
    if (reader.ExpectObject(json)) {
        reader.Required(json, "currentLevel", data.currentLevel);
        reader.Required(json, "currentLevelId", data.currentLevelId);
    }
    Orvane::ReportRecordFaults(reader, "level_data");
}

}  // namespace App
