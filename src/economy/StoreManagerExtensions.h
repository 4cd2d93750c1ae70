#pragma once

#include <cstdint>
#include <string_view>

#include "economy/IStoreManager.h"

namespace Orvane {

// Shorthands over the store. Those that take an item id throw "Invalid item: <id>" when the store
// has no such item.
struct StoreManagerExtensions {
    // Buys one unit.
    static PurchaseResult Purchase(IStoreManager& manager, std::string_view id);
    // Adds the difference between balance and the current balance.
    static void SetBalance(IStoreManager& manager, std::string_view id, std::int32_t balance);
    // Takes amount when the balance holds at least that much and answers true; otherwise changes
    // nothing and answers false.
    static bool TryRemoveBalance(IStoreManager& manager, std::string_view id, std::int32_t amount);
    // The item's direct costs and gains.
    [[nodiscard]] static ItemBundles GetCosts(IStoreManager& manager, std::string_view id);
    [[nodiscard]] static ItemBundles GetGains(IStoreManager& manager, std::string_view id);
    // StoreItemExtensions::GetCost and GetGain of the item.
    [[nodiscard]] static std::int32_t GetCost(IStoreManager& manager, std::string_view id, std::string_view costId);
    [[nodiscard]] static std::int32_t GetGain(IStoreManager& manager, std::string_view id, std::string_view gainId);
};

struct StoreItemExtensions {
    // The amount of the first bundle with that id among the item's expanded costs (gains); throws
    // InvalidOperationException when there is none.
    [[nodiscard]] static std::int32_t GetCost(const IStoreItem& item, std::string_view costId);
    [[nodiscard]] static std::int32_t GetGain(const IStoreItem& item, std::string_view gainId);
};

}  // namespace Orvane
