#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// The bomb skins.
enum class BombSkin : std::int32_t {
    Default = 0,
    Skull = 1,
    Purple = 2,
    Duck = 3,
    Pig = 4,
    Blue = 5,
    Prismel = 6,
    Frog = 7,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<BombSkin>, 8> BombSkinNames{{
    {BombSkin::Default, "Default"},
    {BombSkin::Skull, "Skull"},
    {BombSkin::Purple, "Purple"},
    {BombSkin::Duck, "Duck"},
    {BombSkin::Pig, "Pig"},
    {BombSkin::Blue, "Blue"},
    {BombSkin::Prismel, "Prismel"},
    {BombSkin::Frog, "Frog"},
}};

[[nodiscard]] inline std::string ToString(BombSkin value) { return EnumToString(BombSkinNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, BombSkin& value) {
    if (auto parsed = EnumFromString(BombSkinNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(BombSkin value) { return EnumIsDefined(BombSkinNames, value); }

}  // namespace App
