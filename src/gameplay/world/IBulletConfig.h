#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"

namespace App {

// A bullet kind: how it looks, how fast it flies, how many a shooter may have in flight, and what
// a hit takes.
class IBulletConfig {
public:
    enum class BulletSkin : std::int32_t {
        AllyGreen = 0,
        AllyYellow = 1,
        AllyViolet = 2,
        FoeGrey = 3,
        FoeOrange = 4,
        FoePink = 5,
        FoeRed = 6,
        FoeWineRed = 7,
    };

    virtual ~IBulletConfig() = default;

    [[nodiscard]] virtual BulletSkin Skin() const = 0;
    // Cells per second.
    [[nodiscard]] virtual float Speed() const = 0;
    // The shooter's limit of live bullets.
    [[nodiscard]] virtual float Amount() const = 0;
    [[nodiscard]] virtual int Damage() const = 0;
};

// Every value with its name, in declaration order.
inline constexpr std::array<EnumName<IBulletConfig::BulletSkin>, 8> BulletSkinNames{{
    {IBulletConfig::BulletSkin::AllyGreen, "AllyGreen"},
    {IBulletConfig::BulletSkin::AllyYellow, "AllyYellow"},
    {IBulletConfig::BulletSkin::AllyViolet, "AllyViolet"},
    {IBulletConfig::BulletSkin::FoeGrey, "FoeGrey"},
    {IBulletConfig::BulletSkin::FoeOrange, "FoeOrange"},
    {IBulletConfig::BulletSkin::FoePink, "FoePink"},
    {IBulletConfig::BulletSkin::FoeRed, "FoeRed"},
    {IBulletConfig::BulletSkin::FoeWineRed, "FoeWineRed"},
}};

[[nodiscard]] inline std::string ToString(IBulletConfig::BulletSkin value) {
    return EnumToString(BulletSkinNames, value);
}
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, IBulletConfig::BulletSkin& value) {
    if (auto parsed = EnumFromString(BulletSkinNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(IBulletConfig::BulletSkin value) {
    return EnumIsDefined(BulletSkinNames, value);
}

}  // namespace App
