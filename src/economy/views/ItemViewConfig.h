/*
 * Adapts an icon lookup that may answer null to the view configuration interface, which returns a
 * reference or throws.
 */
#pragma once

#include <memory>
#include <string_view>

#include "economy/ItemIconConfigs.h"
#include "economy/views/IItemView.h"

namespace Orvane {

class ScriptableItemViewConfig : public IItemViewConfig {};

namespace Internal {

// The icons of an item icon lookup.
class ScriptableItemViewConfigImpl final : public ScriptableItemViewConfig {
public:
    explicit ScriptableItemViewConfigImpl(std::shared_ptr<const ScriptableItemIconConfig> itemIconConfig)
        : _itemIconConfig(std::move(itemIconConfig)) {}

    [[nodiscard]] const engine::Sprite& FindIcon(std::string_view id) const override;

private:
    // May be null, and then every FindIcon throws. Shared ownership keeps the lookup alive as long
    // as this configuration.
    std::shared_ptr<const ScriptableItemIconConfig> _itemIconConfig;
};

}  // namespace Internal
}  // namespace Orvane
