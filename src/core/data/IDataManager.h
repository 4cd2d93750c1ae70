#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/JsonFwd.h"
#include "platform/core/Task.h"

namespace Orvane {

// The persistent key/value store of JSON records: one record per key, read once by its owner when
// it initialises and written whole after each change. A record is a default-constructible type with
// to_json(engine::Json&, const T&) and from_json(const engine::Json&, T&) beside it, found by
// argument-dependent lookup: declared in its header, defined in its source (ORVANE_JSON_RECORD in
// core/data/JsonRecord.h writes both for plain structs), so that headers never need the JSON library.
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
    // Writes the record that encode fills in (starting from null) under key; false when it was not
    // written (encode throwing counts as unwritable).
    virtual bool WriteRecord(std::string_view key, const std::function<void(engine::Json&)>& encode) = 0;
};

template <class T>
T IDataManager::Get(std::string_view key, T defaultValue) {
    std::optional<T> record;
    if (ReadRecord(key, [&record](const engine::Json& json) {
            T value{};
            from_json(json, value);
            record.emplace(std::move(value));
        })) {
        return std::move(*record);
    }
    return defaultValue;
}

template <class T>
bool IDataManager::Set(std::string_view key, const T& value) {
    return WriteRecord(key, [&value](engine::Json& json) { to_json(json, value); });
}

}  // namespace Orvane
