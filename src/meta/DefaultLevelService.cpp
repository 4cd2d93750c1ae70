#include "meta/DefaultLevelService.h"

#include "core/data/IDataManager.h"
#include "presentation/RecordReader.h"

namespace App {

DefaultLevelService::DefaultLevelService(std::shared_ptr<Orvane::IDataManager> dataManager)
    : _dataManager(std::move(dataManager)) {}

engine::Task<bool> DefaultLevelService::Initialize() {
    co_await _dataManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
    co_return true;
}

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

void to_json(engine::Json& json, const DefaultLevelService::Data& data) {
    json = engine::Json::object();
    json["currentLevel"] = data.currentLevel;
    json["currentLevelId"] = data.currentLevelId;
}

void from_json(const engine::Json& json, DefaultLevelService::Data& data) {
    data = DefaultLevelService::Data{};
    Orvane::Internal::RecordReader reader(json, "level_data");
    reader.Read("currentLevel", data.currentLevel);
    reader.Read("currentLevelId", data.currentLevelId);
    reader.Finish();
}

}  // namespace App
