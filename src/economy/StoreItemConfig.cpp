/*
 * Appends each cost or gain as a shared, immutable bundle, in call order. Only a direct
 * self-reference is refused here; a loop through other items shows up when the store expands the
 * bundles. Repeated ids stay separate bundles.
 */
#include "economy/StoreItemConfig.h"

#include "economy/EconomyExceptions.h"

namespace Orvane {

StoreItemConfig& StoreItemConfig::AddCost(std::string_view id, std::int32_t amount) {
    if (id == _id) {
        throw ArgumentException("Cannot reference the same store item ID");
    }
    _costs.push_back(std::make_shared<const ItemBundle>(std::string(id), amount));
    return *this;
}

StoreItemConfig& StoreItemConfig::AddGain(std::string_view id, std::int32_t amount) {
    if (id == _id) {
        throw ArgumentException("Cannot reference the same store item ID");
    }
    _gains.push_back(std::make_shared<const ItemBundle>(std::string(id), amount));
    return *this;
}

}  // namespace Orvane
