#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// The texts of the hero's speech bubble.
enum class CharacterDialog : std::int32_t {
    FindAndDestroyGate = 0,
    KillAllEnemies = 1,
    WalkThroughTheGate = 2,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<CharacterDialog>, 3> CharacterDialogNames{{
    {CharacterDialog::FindAndDestroyGate, "FindAndDestroyGate"},
    {CharacterDialog::KillAllEnemies, "KillAllEnemies"},
    {CharacterDialog::WalkThroughTheGate, "WalkThroughTheGate"},
}};

[[nodiscard]] inline std::string ToString(CharacterDialog value) { return EnumToString(CharacterDialogNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, CharacterDialog& value) {
    if (auto parsed = EnumFromString(CharacterDialogNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(CharacterDialog value) { return EnumIsDefined(CharacterDialogNames, value); }

}  // namespace App
