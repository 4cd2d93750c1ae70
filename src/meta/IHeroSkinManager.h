#pragma once

#include <memory>
#include <string_view>

#include "meta/CharacterSkin.h"
#include "meta/ISkinInfo.h"

namespace App {

// The hero skins the player owns and the one selected.
class IHeroSkinManager {
public:
    using ServiceInterface = IHeroSkinManager;
    static constexpr std::string_view ServiceName = "App.IHeroSkinManager";

    virtual ~IHeroSkinManager() = default;

    // The selected skin as stored in "skin_data"; Zoro when nothing was saved. Never fails.
    [[nodiscard]] virtual CharacterSkin CurrentSkin() const = 0;
    // The description of skin, a new object on each call.
    [[nodiscard]] virtual std::shared_ptr<ISkinInfo> GetInfo(CharacterSkin skin) = 0;
};

}  // namespace App
