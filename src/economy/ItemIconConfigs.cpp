/*
 * Finds an item's pictures by searching the entries or lookups in order; an earlier match hides
 * later ones, and null means no icon.
 */
#include "economy/ItemIconConfigs.h"

namespace Orvane::Internal {

const engine::Sprite* ScriptableItemIconConfigImpl::FindIcon(std::string_view id) const {
    for (const auto& entry : _entries) {
        // Entries without an item are skipped. The id is read on each call, so an item that takes
        // its id on linking is found from then on.
        if (entry.item && entry.item->Id() == id) {
            return &entry.sprite;
        }
    }
    return nullptr;
}

const engine::Sprite* ScriptableMultiItemIconConfig::FindIcon(std::string_view id) const {
    for (const auto& config : _itemIconConfigs) {
        // A null lookup is passed over like one without the icon.
        if (const engine::Sprite* sprite = config ? config->FindIcon(id) : nullptr) {
            return sprite;
        }
    }
    return nullptr;
}

const std::vector<engine::Sprite>* ScriptableItemIconPackConfigImpl::FindIcon(std::string_view id) const {
    for (const auto& entry : _entries) {
        if (entry.item && entry.item->Id() == id) {
            return &entry.sprites;
        }
    }
    return nullptr;
}

}  // namespace Orvane::Internal
