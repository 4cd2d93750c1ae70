#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "economy/ScriptableItems.h"
#include "platform/render/Sprite.h"

namespace Orvane {

// Item id to its picture. The answer points into the lookup and lives as long as it; null when the
// id has no icon.
class IItemIconConfig {
public:
    virtual ~IItemIconConfig() = default;

    [[nodiscard]] virtual const engine::Sprite* FindIcon(std::string_view id) const = 0;
};

class ScriptableItemIconConfig : public ConfigAsset, public IItemIconConfig {};

// Item id to a set of pictures; the answer lives as long as the lookup.
class IItemIconPackConfig {
public:
    virtual ~IItemIconPackConfig() = default;

    [[nodiscard]] virtual const std::vector<engine::Sprite>* FindIcon(std::string_view id) const = 0;
};

class ScriptableItemIconPackConfig : public ConfigAsset, public IItemIconPackConfig {};

namespace Internal {

// The sprite of the first entry whose item has the id.
class ScriptableItemIconConfigImpl final : public ScriptableItemIconConfig {
public:
    struct Entry {
        std::shared_ptr<const ScriptableItem> item;
        engine::Sprite sprite;
    };

    explicit ScriptableItemIconConfigImpl(std::vector<Entry> entries) : _entries(std::move(entries)) {}

    [[nodiscard]] const engine::Sprite* FindIcon(std::string_view id) const override;

private:
    std::vector<Entry> _entries;
};

// Asks each lookup in order and answers the first icon found.
class ScriptableMultiItemIconConfig final : public ScriptableItemIconConfig {
public:
    // The lookups are shared with their other users.
    explicit ScriptableMultiItemIconConfig(std::vector<std::shared_ptr<const ScriptableItemIconConfig>> itemIconConfigs)
        : _itemIconConfigs(std::move(itemIconConfigs)) {}

    [[nodiscard]] const engine::Sprite* FindIcon(std::string_view id) const override;

private:
    std::vector<std::shared_ptr<const ScriptableItemIconConfig>> _itemIconConfigs;
};

// The sprites of the first entry whose item has the id.
class ScriptableItemIconPackConfigImpl final : public ScriptableItemIconPackConfig {
public:
    struct Entry {
        std::shared_ptr<const ScriptableItem> item;
        std::vector<engine::Sprite> sprites;
    };

    explicit ScriptableItemIconPackConfigImpl(std::vector<Entry> entries) : _entries(std::move(entries)) {}

    [[nodiscard]] const std::vector<engine::Sprite>* FindIcon(std::string_view id) const override;

private:
    std::vector<Entry> _entries;
};

}  // namespace Internal
}  // namespace Orvane
