/*
 * Keeps the selected and owned hero skins in one record, and gives each skin's info the rewards
 * configured for it. Initialize waits for the data and inventory managers before it loads the
 * record; until then _data holds defaults, so changes belong after it. Ownership comes from the
 * record or the inventory, while SetOwned changes the record alone. Both setters save the whole
 * record, and only on a change.
 */
#include "meta/DefaultHeroSkinManager.h"

#include <algorithm>

#include "core/data/IDataManager.h"
#include "economy/IInventoryManager.h"
#include "meta/InventorySkinInfo.h"
#include "meta/SkinRecords.h"
#include "platform/core/Json.h"

namespace App {

// Joins the ownership side from InventorySkinInfo with the reward values of one skin's
// configuration.
class DefaultHeroSkinManager::DefaultSkinInfo final
    : public Internal::InventorySkinInfo<ISkinInfo, DefaultHeroSkinManager, CharacterSkin> {
public:
    DefaultSkinInfo(std::shared_ptr<DefaultHeroSkinManager> manager, CharacterSkin skin,
                    std::shared_ptr<Orvane::IInventoryItem> item, SkinConfig config)
        : InventorySkinInfo(std::move(manager), skin, std::move(item), "hero"), _config(std::move(config)) {}

    [[nodiscard]] float RewardCoinPercent() const override { return _config.rewardCoinPercent; }
    // The reference points into this info's own _config, so it is valid only as long as the info
    // lives.
    [[nodiscard]] const std::optional<OrderedMap<BoosterType, int>>& RewardBoosters() const override {
        return _config.rewardBoosters;
    }
    [[nodiscard]] int RewardReviveTime() const override { return _config.rewardReviveTime; }

private:
    // A copy of its own, so the info does not depend on the configuration table that GetInfo looks
    // it up in.
    SkinConfig _config;
};

DefaultHeroSkinManager::DefaultHeroSkinManager(std::shared_ptr<Orvane::IDataManager> dataManager,
                                               std::shared_ptr<Orvane::IInventoryManager> inventoryManager)
    : _dataManager(std::move(dataManager)), _inventoryManager(std::move(inventoryManager)) {}

engine::Task<bool> DefaultHeroSkinManager::Initialize() {
    // The first call creates the task and later calls return the same one, so the record is loaded
    // once however many callers wait for it.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<bool> DefaultHeroSkinManager::RunInitialize() {
    co_await _dataManager->Initialize();
    co_await _inventoryManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
    // The result is true whenever the load completes; a failure can only show as an exception from
    // one of the steps above.
    co_return true;
}

void DefaultHeroSkinManager::SetCurrentSkin(CharacterSkin skin) {
    if (!IsDefined(skin)) {
        ThrowSkinOutOfRange();
    }
    // Selecting the current skin again saves nothing.
    if (_data.currentCharacterSkin != skin) {
        _data.currentCharacterSkin = skin;
        _dataManager->Set(DataKey, _data);
    }
}

bool DefaultHeroSkinManager::IsOwned(CharacterSkin skin) const {
    const std::string_view id = SkinHelper::ItemId(skin);
    // The record is asked first, and the inventory only when the skin is not listed there.
    return SkinHelper::Lists(_data.ownedSkins, skin) || _inventoryManager->IsOwned(id);
}

void DefaultHeroSkinManager::SetOwned(CharacterSkin skin, bool owned) {
    // Because IsOwned also asks the inventory, passing true for a skin owned there returns here
    // and leaves the record as it was.
    if (owned == IsOwned(skin)) {
        return;
    }
    SkinHelper::SetListed(_data.ownedSkins, skin, owned);
    _dataManager->Set(DataKey, _data);
}

std::vector<CharacterSkin> DefaultHeroSkinManager::AllSkins() const {
    return {CharacterSkin::Zoro,   CharacterSkin::Helmer, CharacterSkin::Serena, CharacterSkin::Artemis,
            CharacterSkin::Louisa, CharacterSkin::Oriana, CharacterSkin::Barnaby};
}

std::shared_ptr<ISkinInfo> DefaultHeroSkinManager::GetInfo(CharacterSkin skin) {
    const std::string_view id = SkinHelper::ItemId(skin);
    // Held in a local so that the table outlives the pointer from Find until the configuration has
    // been copied into the info.
    auto configs = SkinHelper::SkinConfigs();
    const SkinConfig* config = configs.Find(skin);
    return std::make_shared<DefaultSkinInfo>(shared_from_this(), skin, _inventoryManager->GetItem(id),
                                             config != nullptr ? *config : SkinConfig{});
}

void to_json(engine::Json& json, const DefaultHeroSkinManager::Data& data) {
    Internal::WriteSkinRecord(json, "currentCharacterSkin", data.currentCharacterSkin, data.ownedSkins);
}

void from_json(const engine::Json& json, DefaultHeroSkinManager::Data& data) {
    // Resets data first, so a field that the read leaves alone has its default and not an older
    // value.
    data = DefaultHeroSkinManager::Data{};
    Internal::ReadSkinRecord(json, "skin_data", "currentCharacterSkin", data.currentCharacterSkin, data.ownedSkins);
}

}  // namespace App
