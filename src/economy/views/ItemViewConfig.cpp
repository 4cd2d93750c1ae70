/*
 * Looks an icon up in the wrapped table and turns a missing table and an unknown id into the same
 * exception, so callers get a plain reference.
 */
#include "economy/views/ItemViewConfig.h"

#include <stdexcept>
#include <string>

namespace Orvane::Internal {

const engine::Sprite& ScriptableItemViewConfigImpl::FindIcon(std::string_view id) const {
    const engine::Sprite* icon = _itemIconConfig ? _itemIconConfig->FindIcon(id) : nullptr;
    if (icon == nullptr) {
        throw std::out_of_range("Cannot find icon for id: " + std::string(id));
    }
    return *icon;
}

}  // namespace Orvane::Internal
