#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Json.h"
#include "presentation/RecordReader.h"

namespace App::Internal {

// A value of enumeration E stored as its integer; false when json holds no value of E.
template <class E>
[[nodiscard]] bool ReadEnumValue(const engine::Json& json, E& value) {
    std::int32_t number = 0;
    if (!Orvane::Internal::RecordReader::ReadInt(json, number) || !IsDefined(static_cast<E>(number))) {
        return false;
    }
    value = static_cast<E>(number);
    return true;
}

}  // namespace App::Internal
