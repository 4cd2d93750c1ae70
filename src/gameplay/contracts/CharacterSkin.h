#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// The hero skins. The level host ranks bots by these names.
enum class CharacterSkin : std::int32_t {
    Zoro = 0,
    Helmer = 1,
    Serena = 2,
    Artemis = 3,
    Louisa = 4,
    Oriana = 5,
    Barnaby = 6,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<CharacterSkin>, 7> CharacterSkinNames{{
    {CharacterSkin::Zoro, "Zoro"},
    {CharacterSkin::Helmer, "Helmer"},
    {CharacterSkin::Serena, "Serena"},
    {CharacterSkin::Artemis, "Artemis"},
    {CharacterSkin::Louisa, "Louisa"},
    {CharacterSkin::Oriana, "Oriana"},
    {CharacterSkin::Barnaby, "Barnaby"},
}};

[[nodiscard]] inline std::string ToString(CharacterSkin value) { return EnumToString(CharacterSkinNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, CharacterSkin& value) {
    if (auto parsed = EnumFromString(CharacterSkinNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(CharacterSkin value) { return EnumIsDefined(CharacterSkinNames, value); }

}  // namespace App
