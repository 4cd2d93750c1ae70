/*
 * Keeps the selected and owned bomb skins in one record and combines it with the inventory to
 * answer what is owned. Initialize waits for both managers and then loads the record; until then
 * _data holds the defaults, so a change made earlier would start from those and not from the
 * stored record. The setters write the whole record back, and only when something changes.
 */
#include "meta/DefaultBombSkinManager.h"

#include <algorithm>

#include "core/data/IDataManager.h"
#include "economy/IInventoryManager.h"
#include "meta/InventorySkinInfo.h"
#include "meta/SkinRecords.h"
#include "platform/core/Json.h"

namespace App {

// Adds nothing to InventorySkinInfo but the "bomb" argument.
class DefaultBombSkinManager::DefaultSkinInfo final
    : public Internal::InventorySkinInfo<ISkinBombInfo, DefaultBombSkinManager, BombSkin> {
public:
    DefaultSkinInfo(std::shared_ptr<DefaultBombSkinManager> manager, BombSkin skin,
                    std::shared_ptr<Orvane::IInventoryItem> item)
        : InventorySkinInfo(std::move(manager), skin, std::move(item), "bomb") {}
};

DefaultBombSkinManager::DefaultBombSkinManager(std::shared_ptr<Orvane::IDataManager> dataManager,
                                               std::shared_ptr<Orvane::IInventoryManager> inventoryManager)
    : _dataManager(std::move(dataManager)), _inventoryManager(std::move(inventoryManager)) {}

engine::Task<> DefaultBombSkinManager::Initialize() {
    // RunInitialize is called once and its task kept, so repeated calls share one load and cannot
    // replace _data with a second reading.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> DefaultBombSkinManager::RunInitialize() {
    co_await _dataManager->Initialize();
    co_await _inventoryManager->Initialize();
    // Read only after the data manager is ready; Data{} is the value to fall back on.
    _data = _dataManager->Get(DataKey, Data{});
}

void DefaultBombSkinManager::SetCurrentSkin(BombSkin skin) {
    // Refuses an undefined value before the record is touched.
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
    // The comparison includes the inventory, so a skin owned there already counts as owned and is
    // not added to the record.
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
    // shared_from_this throws std::bad_weak_ptr unless a shared pointer already owns this manager.
    return std::make_shared<DefaultSkinInfo>(shared_from_this(), skin, _inventoryManager->GetItem(id));
}

void to_json(engine::Json& json, const DefaultBombSkinManager::Data& data) {
    Internal::WriteSkinRecord(json, "currentBombSkin", data.currentBombSkin, data.ownedSkins);
}

void from_json(const engine::Json& json, DefaultBombSkinManager::Data& data) {
    // Starts from the defaults so that no value from the earlier contents of data can survive the
    // read.
    data = DefaultBombSkinManager::Data{};
    Internal::ReadSkinRecord(json, "skin_bomb_data", "currentBombSkin", data.currentBombSkin, data.ownedSkins);
}

}  // namespace App
