#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// An enemy kind; configurations, renderers and weapons are chosen by it.
enum class MonsterSkin : std::int32_t {
    Grey = 0,
    Orange = 1,
    Pink = 2,
    Red = 3,
    WineRed = 4,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<MonsterSkin>, 5> MonsterSkinNames{{
    {MonsterSkin::Grey, "Grey"},
    {MonsterSkin::Orange, "Orange"},
    {MonsterSkin::Pink, "Pink"},
    {MonsterSkin::Red, "Red"},
    {MonsterSkin::WineRed, "WineRed"},
}};

[[nodiscard]] inline std::string ToString(MonsterSkin value) { return EnumToString(MonsterSkinNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, MonsterSkin& value) {
    if (auto parsed = EnumFromString(MonsterSkinNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(MonsterSkin value) { return EnumIsDefined(MonsterSkinNames, value); }

}  // namespace App
