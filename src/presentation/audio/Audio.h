#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace App {

// The game's sound ids (below 100) and music ids (100 and up).
enum class Audio : std::int32_t {
    Click = 0,
    BulletAlly = 1,
    BulletFoeBlue = 2,
    BulletFoeYellow = 3,
    HitDame = 4,
    EnemyDie = 5,
    BlockBreak = 6,
    BoosterLive = 7,
    BoosterShoe = 8,
    OtherBooster = 9,
    LevelComplete = 10,
    LevelFail = 11,
    Menu = 100,
    Music1 = 101,
    Music2 = 102,
    Music3 = 103,
    Music4 = 104,
};

// Every value with its name, in declaration order.
inline constexpr std::array<std::pair<Audio, std::string_view>, 17> AudioNames{{
    {Audio::Click, "Click"},
    {Audio::BulletAlly, "BulletAlly"},
    {Audio::BulletFoeBlue, "BulletFoeBlue"},
    {Audio::BulletFoeYellow, "BulletFoeYellow"},
    {Audio::HitDame, "HitDame"},
    {Audio::EnemyDie, "EnemyDie"},
    {Audio::BlockBreak, "BlockBreak"},
    {Audio::BoosterLive, "BoosterLive"},
    {Audio::BoosterShoe, "BoosterShoe"},
    {Audio::OtherBooster, "OtherBooster"},
    {Audio::LevelComplete, "LevelComplete"},
    {Audio::LevelFail, "LevelFail"},
    {Audio::Menu, "Menu"},
    {Audio::Music1, "Music1"},
    {Audio::Music2, "Music2"},
    {Audio::Music3, "Music3"},
    {Audio::Music4, "Music4"},
}};

// The value's name; the decimal value for one outside the enumeration.
[[nodiscard]] inline std::string ToString(Audio value) {
    for (const auto& [entry, name] : AudioNames) {
        if (entry == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, Audio& value) {
    for (const auto& [entry, entryName] : AudioNames) {
        if (entryName == name) {
            value = entry;
            return true;
        }
    }
    return false;
}

[[nodiscard]] constexpr bool IsDefined(Audio value) {
    for (const auto& [entry, name] : AudioNames) {
        if (entry == value) {
            return true;
        }
    }
    return false;
}

// True for the music ids (Menu and Music1 to Music4).
[[nodiscard]] constexpr bool IsMusic(Audio value) {
    return IsDefined(value) && static_cast<std::int32_t>(value) >= 100;
}

}  // namespace App
