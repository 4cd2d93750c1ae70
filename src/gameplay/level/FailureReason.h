#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// Why a level was failed.
enum class FailureReason : std::int32_t {
    Killed = 0,
    TimeOut = 1,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<FailureReason>, 2> FailureReasonNames{{
    {FailureReason::Killed, "Killed"},
    {FailureReason::TimeOut, "TimeOut"},
}};

[[nodiscard]] inline std::string ToString(FailureReason value) { return EnumToString(FailureReasonNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, FailureReason& value) {
    if (auto parsed = EnumFromString(FailureReasonNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(FailureReason value) { return EnumIsDefined(FailureReasonNames, value); }

}  // namespace App
