/*
 * Declares the manager of the selected and owned bomb skins, together with its saved record and
 * the record's JSON conversions. Await Initialize before using the rest, since the record holds
 * defaults until it has been loaded.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gameplay/contracts/IBombSkinManager.h"
#include "meta/SkinHelper.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class IDataManager;
class IInventoryItem;
class IInventoryManager;
}  // namespace Orvane

namespace App {

// The bomb skins over the record "skin_bomb_data" {"currentBombSkin","ownedSkins"} and the
// inventory's skin items; the same rules as DefaultHeroSkinManager.
class DefaultBombSkinManager final : public IBombSkinManager,
                                     public std::enable_shared_from_this<DefaultBombSkinManager> {
public:
    static constexpr std::string_view DataKey = "skin_bomb_data";

    // The saved state. By default the Default skin is both selected and owned.
    struct Data {
        BombSkin currentBombSkin = BombSkin::Default;
        std::vector<BombSkin> ownedSkins{BombSkin::Default};
        // Compares the owned list element by element, so the same skins in another order are not
        // equal.
        bool operator==(const Data&) const = default;
    };

    // Create it with std::make_shared (infos refer back).
    DefaultBombSkinManager(std::shared_ptr<Orvane::IDataManager> dataManager,
                           std::shared_ptr<Orvane::IInventoryManager> inventoryManager);

    engine::Task<> Initialize() override;
    [[nodiscard]] BombSkin CurrentSkin() const override { return _data.currentBombSkin; }
    void SetCurrentSkin(BombSkin skin) override;
    void SetOwned(BombSkin skin, bool owned) override;
    [[nodiscard]] std::vector<BombSkin> AllSkins() const override;
    [[nodiscard]] std::shared_ptr<ISkinBombInfo> GetInfo(BombSkin skin) override;

    // True when either the record lists the skin or the inventory owns its item.
    [[nodiscard]] bool IsOwned(BombSkin skin) const;

private:
    class DefaultSkinInfo;
    engine::Task<> RunInitialize();

    std::shared_ptr<Orvane::IDataManager> _dataManager;
    std::shared_ptr<Orvane::IInventoryManager> _inventoryManager;
    // Empty until the first Initialize call, then the one load that all callers share.
    std::optional<engine::Task<>> _initializer;
    Data _data;
};

// These stand in the namespace that encloses Data so that the JSON library finds them by
// argument-dependent lookup.
void to_json(engine::Json& json, const DefaultBombSkinManager::Data& data);
void from_json(const engine::Json& json, DefaultBombSkinManager::Data& data);

}  // namespace App
