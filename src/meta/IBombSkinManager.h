#pragma once

#include <string_view>

#include "meta/BombSkin.h"

namespace App {

// The bomb skins the player owns and the one selected.
class IBombSkinManager {
public:
    using ServiceInterface = IBombSkinManager;
    static constexpr std::string_view ServiceName = "IBombSkinManager";

    virtual ~IBombSkinManager() = default;

    // The selected skin as stored in "skin_bomb_data"; Default when nothing was saved. Never fails.
    [[nodiscard]] virtual BombSkin CurrentSkin() const = 0;
};

}  // namespace App
