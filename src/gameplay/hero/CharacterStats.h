#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// The hero stats that ICharacterManager::GetStats answers.
enum class CharacterStats : std::int32_t {
    Speed = 0,
    Damage = 1,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<CharacterStats>, 2> CharacterStatsNames{{
    {CharacterStats::Speed, "Speed"},
    {CharacterStats::Damage, "Damage"},
}};

[[nodiscard]] inline std::string ToString(CharacterStats value) { return EnumToString(CharacterStatsNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, CharacterStats& value) {
    if (auto parsed = EnumFromString(CharacterStatsNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(CharacterStats value) { return EnumIsDefined(CharacterStatsNames, value); }

}  // namespace App
