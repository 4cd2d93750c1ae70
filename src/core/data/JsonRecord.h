#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "core/data/RecordDamage.h"
#include "core/json/JsonReader.h"
#include "platform/core/Json.h"

// Helpers for the sources that write and read stored records; headers declare their records'
// to_json/from_json with platform/core/JsonFwd.h only.

namespace Orvane {

// The JSON number for a float setting: the double with the float's shortest text, so that 0.6f is
// written "0.6" rather than the float's exact binary value.
[[nodiscard]] inline double JsonFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double number = static_cast<double>(value);
    std::from_chars(text, written.ptr, number);
    return number;
}

// Hands every member a tolerant record reader kept the default for to RecordDamage, and forgets
// them: the data store reading the record logs them under its key and keeps the text aside.
inline void ReportRecordFaults(JsonReader& reader, std::string_view record) {
    if (reader.Clean()) {
        return;
    }
    RecordDamage::Report(record, "is damaged: " + reader.FaultText());
    reader.ClearFaults();
}

}  // namespace Orvane

// Defines how a record becomes JSON and back, for engine::Json (members in declared order). Use it
// in the record's source file; its header declares the pair by hand, so it needs only
// platform/core/JsonFwd.h:
//
//   // PlatformData.h
//   struct PlatformData { bool vibration_enabled = true; };
//   void to_json(engine::Json& json, const PlatformData& data);
//   void from_json(const engine::Json& json, PlatformData& data);
//   // PlatformData.cpp
//   ORVANE_JSON_RECORD(PlatformData, vibration_enabled)
//
// Members are written under their own names, in the order listed. Reading ignores members the
// record does not list, and a member missing from the text keeps the value a default-constructed
// record gives it; a member of the wrong kind makes the whole text unreadable. Use it at namespace
// scope, in the record's namespace (or in an unnamed namespace, for a record of one source file).
#define ORVANE_JSON_RECORD(Type, ...)                                                           \
    void to_json(::engine::Json& nlohmann_json_j, const Type& nlohmann_json_t) {                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    void from_json(const ::engine::Json& nlohmann_json_j, Type& nlohmann_json_t) {              \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }
