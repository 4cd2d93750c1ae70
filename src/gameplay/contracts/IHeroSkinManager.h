#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/contracts/ISkinInfo.h"

namespace App {

// The hero skins the player owns and the one selected. A skin is owned when the service's record
// lists it or the inventory owns its item. For after the service has initialised.
class IHeroSkinManager {
public:
    using ServiceInterface = IHeroSkinManager;
    static constexpr std::string_view ServiceName = "App.IHeroSkinManager";

    virtual ~IHeroSkinManager() = default;

    // The selected skin as stored in "skin_data"; Zoro when nothing was saved. Never fails.
    [[nodiscard]] virtual CharacterSkin CurrentSkin() const = 0;
    // Saves only when the value changes; a value outside the enumeration throws
    // std::out_of_range.
    virtual void SetCurrentSkin(CharacterSkin skin) = 0;
    // Adds the skin to (or removes it from) the record's owned list when its ownership differs,
    // and saves. Throws std::out_of_range for a value outside the enumeration.
    virtual void SetOwned(CharacterSkin skin, bool owned) = 0;
    // Every skin, in shop order; a new list each call.
    [[nodiscard]] virtual std::vector<CharacterSkin> AllSkins() const = 0;
    // The description of skin, a new object on each call. Throws std::out_of_range for a value
    // outside the enumeration.
    [[nodiscard]] virtual std::shared_ptr<ISkinInfo> GetInfo(CharacterSkin skin) = 0;
};

}  // namespace App
