#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gameplay/contracts/IHeroSkinManager.h"
#include "meta/SkinHelper.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Task.h"

namespace Orvane {
class IDataManager;
class IInventoryItem;
class IInventoryManager;
}  // namespace Orvane

namespace App {

// The hero skins over the record "skin_data" {"currentCharacterSkin","ownedSkins"} and the
// inventory's skin items. Ownership through the inventory is read live; the service never writes
// the inventory.
class DefaultHeroSkinManager final : public IHeroSkinManager,
                                     public std::enable_shared_from_this<DefaultHeroSkinManager> {
public:
    static constexpr std::string_view DataKey = "skin_data";

    struct Data {
        CharacterSkin currentCharacterSkin = CharacterSkin::Zoro;
        std::vector<CharacterSkin> ownedSkins{CharacterSkin::Zoro};
        bool operator==(const Data&) const = default;
    };

    // Both must outlive the manager's use; create it with std::make_shared (infos refer back).
    DefaultHeroSkinManager(std::shared_ptr<Orvane::IDataManager> dataManager,
                           std::shared_ptr<Orvane::IInventoryManager> inventoryManager);

    // Memoised: awaits the data store, then the inventory, then loads the record; answers true.
    engine::Task<bool> Initialize();

    [[nodiscard]] CharacterSkin CurrentSkin() const override { return _data.currentCharacterSkin; }
    void SetCurrentSkin(CharacterSkin skin) override;
    void SetOwned(CharacterSkin skin, bool owned) override;
    [[nodiscard]] std::vector<CharacterSkin> AllSkins() const override;
    // The info of a skin whose item the inventory lacks answers the table's item id and the
    // skin's name, and throws from Cost.
    [[nodiscard]] std::shared_ptr<ISkinInfo> GetInfo(CharacterSkin skin) override;

    // Listed in the record, or its item owned in the inventory. Throws std::out_of_range for a
    // value outside the enumeration.
    [[nodiscard]] bool IsOwned(CharacterSkin skin) const;

private:
    class DefaultSkinInfo;
    engine::Task<bool> RunInitialize();

    std::shared_ptr<Orvane::IDataManager> _dataManager;
    std::shared_ptr<Orvane::IInventoryManager> _inventoryManager;
    std::optional<engine::Task<bool>> _initializer;
    Data _data;
};

void to_json(engine::Json& json, const DefaultHeroSkinManager::Data& data);
// Tolerant: keeps what is valid, takes the defaults for the rest and logs what it dropped.
void from_json(const engine::Json& json, DefaultHeroSkinManager::Data& data);

}  // namespace App
