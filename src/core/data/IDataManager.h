#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/core/Task.h"

namespace Orvane {

// The persistent key/value store of JSON records: one record per key, read once by its owner when
// it initialises and written whole after each change. A record is any type engine::Json converts;
// declare records with ORVANE_JSON_RECORD (core/JsonRecord.h) so that members missing from an
// older text keep their constructor values and extra members are ignored.
class IDataManager {
public:
    using ServiceInterface = IDataManager;
    static constexpr std::string_view ServiceName = "Orvane.IDataManager";

    virtual ~IDataManager() = default;

    virtual engine::Task<> Initialize() = 0;

    // A new T read from the record under key; defaultValue itself when the record is missing,
    // empty or "null", and also when it is unreadable (not JSON, or not a T): such a text is then
    // logged with its key and kept aside under a backup key, never silently lost.
    template <class T>
    [[nodiscard]] T Get(std::string_view key, T defaultValue);

    // Writes value's compact JSON text under key as one committed write before it returns. When
    // value cannot be written (or the store fails), the earlier text stays, the fault is logged
    // and the answer is false.
    template <class T>
    bool Set(std::string_view key, const T& value);

    // The record steps behind Get and Set, which implementations provide.
    // Hands the parsed record under key to decode; false when there is no usable record (decode
    // throwing counts as unreadable).
    virtual bool ReadRecord(std::string_view key, const std::function<void(const engine::Json&)>& decode) = 0;
    // Writes the record under key; false when it was not written.
    virtual bool WriteRecord(std::string_view key, const std::function<engine::Json()>& encode) = 0;
};

template <class T>
T IDataManager::Get(std::string_view key, T defaultValue) {
    std::optional<T> record;
    if (ReadRecord(key, [&record](const engine::Json& json) { record.emplace(json.template get<T>()); })) {
        return std::move(*record);
    }
    return defaultValue;
}

template <class T>
bool IDataManager::Set(std::string_view key, const T& value) {
    return WriteRecord(key, [&value]() { return engine::Json(value); });
}

}  // namespace Orvane
