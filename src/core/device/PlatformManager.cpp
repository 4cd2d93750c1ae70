/*
 * Keeps a stored on/off switch for vibration in front of the static Platform calls. Initialize()
 * brings up the data manager and then loads the record into _data; until that has finished,
 * reading or setting the switch and calling Vibrate throw. A changed switch goes to the data
 * manager at once, while the version and advertising queries pass straight through and need no
 * loading.
 */
#include "core/device/PlatformManager.h"

#include <stdexcept>
#include <utility>

#include "core/device/Platform.h"
#include "platform/core/Json.h"

namespace Orvane {

void to_json(engine::Json& json, const PlatformManager::Data& data) {
    json = engine::Json::object();
    json["vibration_enabled"] = data.IsVibrationEnabled;
}

void from_json(const engine::Json& json, PlatformManager::Data& data) {
    if (!json.is_object()) {
        throw std::invalid_argument("platform data must be a JSON object");
    }
    // Starts from a fresh record, so a value already in data can't survive when the member is
    // absent.
    data = PlatformManager::Data{};
    if (auto it = json.find("vibration_enabled"); it != json.end()) {
        data.IsVibrationEnabled = it->get<bool>();
    }
}

PlatformManager::PlatformManager(std::shared_ptr<IDataManager> dataManager) : _dataManager(std::move(dataManager)) {
    if (!_dataManager) {
        throw std::invalid_argument("PlatformManager needs a data manager");
    }
}

engine::Task<> PlatformManager::Initialize() {
    // Later calls get the task kept here, even a failed one, so RunInitialize starts only once.
    if (!_initializer) {
        _initializer = RunInitialize();
    }
    return *_initializer;
}

engine::Task<> PlatformManager::RunInitialize() {
    co_await _dataManager->Initialize();
    _data = _dataManager->Get<Data>(DataKey, Data{.IsVibrationEnabled = true});
}

const PlatformManager::Data& PlatformManager::Loaded() const {
    if (!_data) {
        throw std::logic_error("PlatformManager: the vibration switch was used before Initialize() completed");
    }
    return *_data;
}

bool PlatformManager::IsVibrationEnabled() const { return Loaded().IsVibrationEnabled; }

void PlatformManager::SetVibrationEnabled(bool enabled) {
    // Loaded() throws before the record is there, which makes the use of _data below valid. An
    // unchanged value is not stored again.
    if (Loaded().IsVibrationEnabled == enabled) {
        return;
    }
    _data->IsVibrationEnabled = enabled;
    _dataManager->Set(DataKey, *_data);
}

std::string PlatformManager::GetVersionName() { return Platform::GetVersionName(); }

std::string PlatformManager::GetVersionCode() { return Platform::GetVersionCode(); }

std::optional<std::string> PlatformManager::GetAdvertisingId() { return Platform::GetAdvertisingId(); }

void PlatformManager::Vibrate(float duration, int amplitude) {
    if (IsVibrationEnabled()) {
        Platform::Vibrate(duration, amplitude);
    }
}

}  // namespace Orvane
