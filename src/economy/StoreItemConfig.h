#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/IStoreItem.h"

namespace Orvane {

// A store item configuration built in code; its name and description are empty.
class StoreItemConfig final : public IStoreItemConfig {
public:
    explicit StoreItemConfig(std::string id) : _id(std::move(id)) {}

    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Name() const override { return {}; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] ItemBundles Costs() const override { return _costs; }
    [[nodiscard]] ItemBundles Gains() const override { return _gains; }

    // Append a bundle and answer this configuration, for chaining. Throws "Cannot reference the
    // same store item ID" (adding nothing) for the item's own id.
    StoreItemConfig& AddCost(std::string_view id, std::int32_t amount);
    StoreItemConfig& AddGain(std::string_view id, std::int32_t amount);

private:
    std::string _id;
    ItemBundles _costs;
    ItemBundles _gains;
};

}  // namespace Orvane
