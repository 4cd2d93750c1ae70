/*
 * Remembers which tutorial flags are completed and saves the whole set when one is marked. The
 * flags are stored by name and turned back into enumeration values on loading. Initialize must
 * finish before the flags are used, because the loaded record replaces those in memory.
 */
#include "meta/DefaultTutorialManager.h"

#include "core/data/IDataManager.h"
#include "core/data/JsonRecord.h"
#include "platform/core/Json.h"

namespace App {

DefaultTutorialManager::DefaultTutorialManager(std::shared_ptr<Orvane::IDataManager> dataManager)
    : _dataManager(std::move(dataManager)) {}

engine::Task<> DefaultTutorialManager::Initialize() {
    // Later calls get the kept task, so a flag completed after loading is not overwritten by a
    // second load.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> DefaultTutorialManager::RunInitialize() {
    co_await _dataManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
}

bool DefaultTutorialManager::IsCompleted(TutorialFlag flag) const {
    const bool* value = _data.flags.Find(flag);
    // An entry can be present and false, so finding it is not enough.
    return value != nullptr && *value;
}

void DefaultTutorialManager::Completed(TutorialFlag flag) {
    _data.flags.Set(flag, true);
    _dataManager->Set(DataKey, _data);
}

void to_json(engine::Json& json, const DefaultTutorialManager::Data& data) {
    engine::Json flags = engine::Json::object();
    for (const auto& [flag, value] : data.flags) {
        flags[ToString(flag)] = value;
    }
    json = engine::Json::object();
    json["flags"] = std::move(flags);
}

void from_json(const engine::Json& json, DefaultTutorialManager::Data& data) {
    data = DefaultTutorialManager::Data{};
    Orvane::JsonReader reader;
    const engine::Json* flags = reader.Member(json, "flags");
    if (flags != nullptr && !flags->is_object()) {
        reader.WrongKind("flags", "an object", *flags);
    } else if (flags != nullptr) {
        for (const auto& [name, value] : flags->items()) {
            TutorialFlag flag{};
            // The boolean test keeps get<bool> below from throwing on another kind of value; a
            // stored 1 is dropped, not read as true.
            if (!TryParse(name, flag) || !value.is_boolean() || data.flags.Contains(flag)) {
                reader.Report("flags", "drops " + engine::TextExcerpt(name) + ": " + engine::JsonExcerpt(value));
                continue;
            }
            data.flags.Add(flag, value.get<bool>());
        }
    }
    Orvane::ReportRecordFaults(reader, "tutorial_manager");
}

}  // namespace App
