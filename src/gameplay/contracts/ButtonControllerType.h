#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// The in-level control buttons.
enum class ButtonControllerType : std::int32_t {
    Fire = 0,
    Shield = 1,
    Grenade = 2,
    ChangeSkin = 3,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<ButtonControllerType>, 4> ButtonControllerTypeNames{{
    {ButtonControllerType::Fire, "Fire"},
    {ButtonControllerType::Shield, "Shield"},
    {ButtonControllerType::Grenade, "Grenade"},
    {ButtonControllerType::ChangeSkin, "ChangeSkin"},
}};

[[nodiscard]] inline std::string ToString(ButtonControllerType value) {
    return EnumToString(ButtonControllerTypeNames, value);
}
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, ButtonControllerType& value) {
    if (auto parsed = EnumFromString(ButtonControllerTypeNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(ButtonControllerType value) {
    return EnumIsDefined(ButtonControllerTypeNames, value);
}

}  // namespace App
