#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gameplay/contracts/BombSkin.h"
#include "gameplay/contracts/ISkinBombInfo.h"
#include "platform/core/Task.h"

namespace App {

// The bomb skins the player owns and the one selected; see IHeroSkinManager.
class IBombSkinManager {
public:
    using ServiceInterface = IBombSkinManager;
    static constexpr std::string_view ServiceName = "IBombSkinManager";

    virtual ~IBombSkinManager() = default;

    // Memoised: awaits the data store and the inventory, then loads the record.
    virtual engine::Task<> Initialize() = 0;
    // The selected skin as stored in "skin_bomb_data"; Default when nothing was saved. Never fails.
    [[nodiscard]] virtual BombSkin CurrentSkin() const = 0;
    virtual void SetCurrentSkin(BombSkin skin) = 0;
    virtual void SetOwned(BombSkin skin, bool owned) = 0;
    [[nodiscard]] virtual std::vector<BombSkin> AllSkins() const = 0;
    [[nodiscard]] virtual std::shared_ptr<ISkinBombInfo> GetInfo(BombSkin skin) = 0;
};

}  // namespace App
