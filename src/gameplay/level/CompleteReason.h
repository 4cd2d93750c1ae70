#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// Why a level was completed.
enum class CompleteReason : std::int32_t {
    EnterDoor = 0,
    KillAllMonsters = 1,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<CompleteReason>, 2> CompleteReasonNames{{
    {CompleteReason::EnterDoor, "EnterDoor"},
    {CompleteReason::KillAllMonsters, "KillAllMonsters"},
}};

[[nodiscard]] inline std::string ToString(CompleteReason value) { return EnumToString(CompleteReasonNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, CompleteReason& value) {
    if (auto parsed = EnumFromString(CompleteReasonNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(CompleteReason value) { return EnumIsDefined(CompleteReasonNames, value); }

}  // namespace App
