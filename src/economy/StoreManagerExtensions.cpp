/*
 * Builds small conveniences on the store and item interfaces: balance shorthands turn into
 * AddBalance calls, and lookups either return an item's direct bundles or search its expanded
 * ones. No state is kept here; results come from the store or the item at the moment of the call.
 */
#include "economy/StoreManagerExtensions.h"

#include <string>

#include "core/services/Exceptions.h"
#include "economy/EconomyExceptions.h"
#include "economy/Saturating.h"

namespace Orvane {
namespace {

IStoreItem& GetItemInternal(IStoreManager& manager, std::string_view id) {
    auto item = manager.GetItem(id);
    if (!item) {
        throw Exception("Invalid item: " + std::string(id));
    }
    return *item;  // the store keeps its items for its whole life
}

// Repeated ids are not summed: expanded costs of 5 and 3 gems answer 5 for gems. Absence is an
// exception, because 0 could be a real amount.
std::int32_t FirstAmount(const ItemBundles& bundles, std::string_view id) {
    for (const auto& bundle : bundles) {
        if (bundle->Id() == id) {
            return bundle->Amount();
        }
    }
    throw InvalidOperationException("Sequence contains no matching element");
}

}  // namespace

PurchaseResult StoreManagerExtensions::Purchase(IStoreManager& manager, std::string_view id) {
    return manager.Purchase(id, 1);
}

void StoreManagerExtensions::SetBalance(IStoreManager& manager, std::string_view id, std::int32_t balance) {
    // Going from 30 to 12 adds -18. The subtraction is done in 64 bits, where two 32-bit balances
    // cannot overflow it.
    const std::int64_t difference = static_cast<std::int64_t>(balance) - manager.GetBalance(id);
    manager.AddBalance(id, Internal::Saturating::ToInt32(difference));
}

bool StoreManagerExtensions::TryRemoveBalance(IStoreManager& manager, std::string_view id, std::int32_t amount) {
    if (manager.GetBalance(id) < amount) {
        return false;
    }
    // Widened before the sign changes, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    manager.AddBalance(id, Internal::Saturating::ToInt32(-static_cast<std::int64_t>(amount)));
    return true;
}

ItemBundles StoreManagerExtensions::GetCosts(IStoreManager& manager, std::string_view id) {
    return GetItemInternal(manager, id).Costs();
}

ItemBundles StoreManagerExtensions::GetGains(IStoreManager& manager, std::string_view id) {
    return GetItemInternal(manager, id).Gains();
}

std::int32_t StoreManagerExtensions::GetCost(IStoreManager& manager, std::string_view id, std::string_view costId) {
    return StoreItemExtensions::GetCost(GetItemInternal(manager, id), costId);
}

std::int32_t StoreManagerExtensions::GetGain(IStoreManager& manager, std::string_view id, std::string_view gainId) {
    return StoreItemExtensions::GetGain(GetItemInternal(manager, id), gainId);
}

// Searches the expanded costs, so a base item reached through a direct cost is found too.
std::int32_t StoreItemExtensions::GetCost(const IStoreItem& item, std::string_view costId) {
    return FirstAmount(item.GetAllCosts(), costId);
}

std::int32_t StoreItemExtensions::GetGain(const IStoreItem& item, std::string_view gainId) {
    return FirstAmount(item.GetAllGains(), gainId);
}

}  // namespace Orvane
