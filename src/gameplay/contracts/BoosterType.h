#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// The kinds of booster: pickups, shop boosters and in-level stacks. Stored by value name in saved
// records, so the names are part of the save format.
enum class BoosterType : std::int32_t {
    Fire = 0,
    Bomb = 1,
    Skate = 2,
    Heart = 3,
    Shield = 4,
    Clock = 5,
    Skull = 6,
    MegaSpeed = 7,
    Slow = 8,
    Dizzy = 9,
    Exhausted = 10,
    Kick = 11,
    ThroughSoftBlock = 12,
    ThroughBomb = 13,
    MegaHeart = 14,
    Egg = 15,
    Damage = 16,
    UpgradePiece = 17,
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<BoosterType>, 18> BoosterTypeNames{{
    {BoosterType::Fire, "Fire"},
    {BoosterType::Bomb, "Bomb"},
    {BoosterType::Skate, "Skate"},
    {BoosterType::Heart, "Heart"},
    {BoosterType::Shield, "Shield"},
    {BoosterType::Clock, "Clock"},
    {BoosterType::Skull, "Skull"},
    {BoosterType::MegaSpeed, "MegaSpeed"},
    {BoosterType::Slow, "Slow"},
    {BoosterType::Dizzy, "Dizzy"},
    {BoosterType::Exhausted, "Exhausted"},
    {BoosterType::Kick, "Kick"},
    {BoosterType::ThroughSoftBlock, "ThroughSoftBlock"},
    {BoosterType::ThroughBomb, "ThroughBomb"},
    {BoosterType::MegaHeart, "MegaHeart"},
    {BoosterType::Egg, "Egg"},
    {BoosterType::Damage, "Damage"},
    {BoosterType::UpgradePiece, "UpgradePiece"},
}};

[[nodiscard]] inline std::string ToString(BoosterType value) { return EnumToString(BoosterTypeNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, BoosterType& value) {
    if (auto parsed = EnumFromString(BoosterTypeNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(BoosterType value) { return EnumIsDefined(BoosterTypeNames, value); }

}  // namespace App
