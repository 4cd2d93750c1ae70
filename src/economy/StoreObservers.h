#pragma once

#include <cstdint>
#include <functional>

namespace Orvane {

class IStoreItem;

// Balance changes of one item; an unset callback is skipped. Polymorphic so that the inventory and
// upgrade records deriving from it can be picked out of an item's registry.
struct StoreItemObserver {
    virtual ~StoreItemObserver() = default;

    // The item's new balance and the signed amount just added; called after the new balance is in
    // memory and before the record is saved.
    std::function<void(std::int32_t balance, std::int32_t amount)> OnBalanceChanged;
};

// Balance changes of every item, store-wide; heard after the item's own observers.
struct StoreManagerObserver {
    std::function<void(IStoreItem& item, std::int32_t balance, std::int32_t amount)> OnItemBalanceChanged;
};

}  // namespace Orvane
