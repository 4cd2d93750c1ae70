#pragma once

#include <memory>
#include <string>

#include "core/services/Exceptions.h"
#include "economy/IInventoryManager.h"
#include "economy/StoreManagerExtensions.h"
#include "meta/SkinHelper.h"

namespace App::Internal {

// What a skin service's info answers the same way for every kind of skin: the inventory item's id
// and name (the table's item id and the skin's name when the inventory lacks the item), its price
// in "gem", and ownership and selection as the service reports them. The info keeps its service
// alive.
template <class TInfo, class TManager, class TSkin>
class InventorySkinInfo : public TInfo {
public:
    // kind names the skin in the error of a missing item ("bomb", "hero").
    InventorySkinInfo(std::shared_ptr<TManager> manager, TSkin skin, std::shared_ptr<Orvane::IInventoryItem> item,
                      const char* kind)
        : _manager(std::move(manager)), _skin(skin), _item(std::move(item)), _kind(kind) {}

    [[nodiscard]] std::string Id() const override {
        return _item ? _item->Id() : std::string(SkinHelper::ItemId(_skin));
    }
    [[nodiscard]] std::string Name() const override { return _item ? _item->Name() : ToString(_skin); }
    [[nodiscard]] int Cost() const override {
        if (!_item) {
            throw Orvane::Exception("The inventory has no item " + std::string(SkinHelper::ItemId(_skin)) +
                                    " for the " + _kind + " skin " + ToString(_skin));
        }
        return Orvane::StoreItemExtensions::GetCost(*_item, "gem");
    }
    [[nodiscard]] bool IsOwned() const override { return _manager->IsOwned(_skin); }
    void SetIsOwned(bool value) override { _manager->SetOwned(_skin, value); }
    [[nodiscard]] bool IsSelected() const override { return _manager->CurrentSkin() == _skin; }

private:
    std::shared_ptr<TManager> _manager;
    TSkin _skin;
    std::shared_ptr<Orvane::IInventoryItem> _item;
    const char* _kind;
};

}  // namespace App::Internal
