#pragma once

#include "platform/core/Json.h"

// Declares how a record becomes JSON and back, for engine::Json (members in declared order):
//
//   struct PlatformData { bool vibration_enabled = true; };
//   ORVANE_JSON_RECORD(PlatformData, vibration_enabled)
//
// Members are written under their own names, in the order listed. Reading ignores members the
// record does not list, and a member missing from the text keeps the value a default-constructed
// record gives it; a member of the wrong kind makes the whole text unreadable. Use it at namespace
// scope, in the record's namespace.
#define ORVANE_JSON_RECORD(Type, ...)                                                           \
    inline void to_json(::engine::Json& nlohmann_json_j, const Type& nlohmann_json_t) {         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    inline void from_json(const ::engine::Json& nlohmann_json_j, Type& nlohmann_json_t) {       \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }
