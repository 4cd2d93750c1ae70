#include "meta/DefaultBombSkinManager.h"

#include <algorithm>

#include "core/data/IDataManager.h"
#include "core/services/Exceptions.h"
#include "economy/IInventoryManager.h"
#include "economy/StoreManagerExtensions.h"
#include "meta/SkinRecords.h"
#include "platform/core/Json.h"

namespace App {

class DefaultBombSkinManager::DefaultSkinInfo final : public ISkinBombInfo {
public:
    DefaultSkinInfo(std::shared_ptr<DefaultBombSkinManager> manager, BombSkin skin,
                    std::shared_ptr<Orvane::IInventoryItem> item)
        : _manager(std::move(manager)), _skin(skin), _item(std::move(item)) {}

    [[nodiscard]] std::string Id() const override {
        return _item ? _item->Id() : std::string(SkinHelper::ItemId(_skin));
    }
    [[nodiscard]] std::string Name() const override { return _item ? _item->Name() : ToString(_skin); }
    [[nodiscard]] int Cost() const override {
        if (!_item) {
            throw Orvane::Exception("The inventory has no item " + std::string(SkinHelper::ItemId(_skin)) +
                                    " for the bomb skin " + ToString(_skin));
        }
        return Orvane::StoreItemExtensions::GetCost(*_item, "gem");
    }
    [[nodiscard]] bool IsOwned() const override { return _manager->IsOwned(_skin); }
    void SetIsOwned(bool value) override { _manager->SetOwned(_skin, value); }
    [[nodiscard]] bool IsSelected() const override { return _manager->CurrentSkin() == _skin; }

private:
    std::shared_ptr<DefaultBombSkinManager> _manager;
    BombSkin _skin;
    std::shared_ptr<Orvane::IInventoryItem> _item;
};

DefaultBombSkinManager::DefaultBombSkinManager(std::shared_ptr<Orvane::IDataManager> dataManager,
                                               std::shared_ptr<Orvane::IInventoryManager> inventoryManager)
    : _dataManager(std::move(dataManager)), _inventoryManager(std::move(inventoryManager)) {}

engine::Task<> DefaultBombSkinManager::Initialize() {
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> DefaultBombSkinManager::RunInitialize() {
    co_await _dataManager->Initialize();
    co_await _inventoryManager->Initialize();
    _data = _dataManager->Get(DataKey, Data{});
}

void DefaultBombSkinManager::SetCurrentSkin(BombSkin skin) {
    if (!IsDefined(skin)) {
        ThrowSkinOutOfRange();
    }
    if (_data.currentBombSkin != skin) {
        _data.currentBombSkin = skin;
        _dataManager->Set(DataKey, _data);
    }
}

bool DefaultBombSkinManager::IsOwned(BombSkin skin) const {
    const std::string_view id = SkinHelper::ItemId(skin);
    return SkinHelper::Lists(_data.ownedSkins, skin) || _inventoryManager->IsOwned(id);
}

void DefaultBombSkinManager::SetOwned(BombSkin skin, bool owned) {
    if (owned == IsOwned(skin)) {
        return;
    }
    SkinHelper::SetListed(_data.ownedSkins, skin, owned);
    _dataManager->Set(DataKey, _data);
}

std::vector<BombSkin> DefaultBombSkinManager::AllSkins() const {
    return {BombSkin::Default, BombSkin::Skull, BombSkin::Purple, BombSkin::Duck,
            BombSkin::Pig,     BombSkin::Frog,  BombSkin::Blue,   BombSkin::Prismel};
}

std::shared_ptr<ISkinBombInfo> DefaultBombSkinManager::GetInfo(BombSkin skin) {
    const std::string_view id = SkinHelper::ItemId(skin);
    return std::make_shared<DefaultSkinInfo>(shared_from_this(), skin, _inventoryManager->GetItem(id));
}

void to_json(engine::Json& json, const DefaultBombSkinManager::Data& data) {
    Internal::WriteSkinRecord(json, "currentBombSkin", data.currentBombSkin, data.ownedSkins);
}

void from_json(const engine::Json& json, DefaultBombSkinManager::Data& data) {
    data = DefaultBombSkinManager::Data{};
    Internal::ReadSkinRecord(json, "skin_bomb_data", "currentBombSkin", data.currentBombSkin, data.ownedSkins);
}

}  // namespace App
