#include "meta/DefaultHeroSkinManager.h"

#include <algorithm>

#include "core/data/IDataManager.h"
#include "core/services/Exceptions.h"
#include "economy/IInventoryManager.h"
#include "economy/StoreManagerExtensions.h"
#include "meta/SkinRecords.h"
#include "platform/core/Json.h"

namespace App {

class DefaultHeroSkinManager::DefaultSkinInfo final : public ISkinInfo {
public:
    DefaultSkinInfo(std::shared_ptr<DefaultHeroSkinManager> manager, CharacterSkin skin,
                    std::shared_ptr<Orvane::IInventoryItem> item, SkinConfig config)
        : _manager(std::move(manager)), _skin(skin), _item(std::move(item)), _config(std::move(config)) {}

    [[nodiscard]] std::string Id() const override {
        return _item ? _item->Id() : std::string(SkinHelper::ItemId(_skin));
    }
    [[nodiscard]] std::string Name() const override { return _item ? _item->Name() : ToString(_skin); }
    [[nodiscard]] int Cost() const override {
        if (!_item) {
            throw Orvane::Exception("The inventory has no item " + std::string(SkinHelper::ItemId(_skin)) +
                                    " for the hero skin " + ToString(_skin));
        }
        return Orvane::StoreItemExtensions::GetCost(*_item, "gem");
    }
    [[nodiscard]] bool IsOwned() const override { return _manager->IsOwned(_skin); }
    void SetIsOwned(bool value) override { _manager->SetOwned(_skin, value); }
    [[nodiscard]] bool IsSelected() const override { return _manager->CurrentSkin() == _skin; }
    [[nodiscard]] float RewardCoinPercent() const override { return _config.rewardCoinPercent; }
    [[nodiscard]] const std::optional<OrderedMap<BoosterType, int>>& RewardBoosters() const override {
        return _config.rewardBoosters;
    }
    [[nodiscard]] int RewardReviveTime() const override { return _config.rewardReviveTime; }

private:
    std::shared_ptr<DefaultHeroSkinManager> _manager;
    CharacterSkin _skin;
    std::shared_ptr<Orvane::IInventoryItem> _item;
    SkinConfig _config;
};

DefaultHeroSkinManager::DefaultHeroSkinManager(std::shared_ptr<Orvane::IDataManager> dataManager,
                                               std::shared_ptr<Orvane::IInventoryManager> inventoryManager)
    : _dataManager(std::move(dataManager)), _inventoryManager(std::move(inventoryManager)) {}

engine::Task<bool> DefaultHeroSkinManager::Initialize() {
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<bool> DefaultHeroSkinManager::RunInitialize() {
    co_await _dataManager->Initialize();
    co_await _inventoryManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
    co_return true;
}

void DefaultHeroSkinManager::SetCurrentSkin(CharacterSkin skin) {
    if (!IsDefined(skin)) {
        ThrowSkinOutOfRange();
    }
    if (_data.currentCharacterSkin != skin) {
        _data.currentCharacterSkin = skin;
        _dataManager->Set(DataKey, _data);
    }
}

bool DefaultHeroSkinManager::IsOwned(CharacterSkin skin) const {
    const std::string_view id = SkinHelper::ItemId(skin);
    return SkinHelper::Lists(_data.ownedSkins, skin) || _inventoryManager->IsOwned(id);
}

void DefaultHeroSkinManager::SetOwned(CharacterSkin skin, bool owned) {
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
    auto configs = SkinHelper::SkinConfigs();
    const SkinConfig* config = configs.Find(skin);
    return std::make_shared<DefaultSkinInfo>(shared_from_this(), skin, _inventoryManager->GetItem(id),
                                             config != nullptr ? *config : SkinConfig{});
}

void to_json(engine::Json& json, const DefaultHeroSkinManager::Data& data) {
    Internal::WriteSkinRecord(json, "currentCharacterSkin", data.currentCharacterSkin, data.ownedSkins);
}

void from_json(const engine::Json& json, DefaultHeroSkinManager::Data& data) {
    data = DefaultHeroSkinManager::Data{};
    Internal::ReadSkinRecord(json, "skin_data", "currentCharacterSkin", data.currentCharacterSkin, data.ownedSkins);
}

}  // namespace App
