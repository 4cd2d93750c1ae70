/*
 * Presents several managers as one by asking them in order and passing on their begin events. It
 * keeps no effects of its own: items returned or reported belong to the underlying managers, and
 * stopping or disposing acts on those managers themselves, including for anyone else who shares
 * them.
 */
#include "presentation/effects/MultiEffectManager.h"

#include <stdexcept>

namespace Orvane {

MultiEffectManager::MultiEffectManager(std::vector<std::shared_ptr<IEffectManager>> managers)
    : _managers(std::move(managers)) {
    for (auto& manager : _managers) {
        if (!manager) {
            throw std::invalid_argument("MultiEffectManager: a manager is null");
        }
        // The relay is ended by _handle, which dies before this object's registry.
        _handle.AddObserver<EffectManagerObserver>(*manager, EffectManagerObserver{
                                                                 .OnItemCountChanged = {},
                                                                 .OnItemBegin =
                                                                     [this](IEffectItem& item) {
                                                                         // The item is passed on unchanged, so observers
                                                                         // receive the same object that GetItem on its own
                                                                         // manager returns.
                                                                         DispatchEvent([&item](const auto& o) {
                                                                             if (o.OnItemBegin) o.OnItemBegin(item);
                                                                         });
                                                                     },
                                                                 .OnItemEnd = {},
                                                             });
    }
}

IEffectItem* MultiEffectManager::GetItem(std::string_view id) {
    for (auto& manager : _managers) {
        // With a duplicate id the earlier manager hides the later one's item, though StopAll still
        // reaches both.
        if (auto* item = manager->GetItem(id)) {
            return item;
        }
    }
    return nullptr;
}

void MultiEffectManager::StopAll() {
    for (auto& manager : _managers) {
        manager->StopAll();
    }
}

void MultiEffectManager::Dispose() {
    for (auto& manager : _managers) {
        manager->Dispose();
    }
    // Begins are no longer relayed after this, but the managers stay in the list and GetItem still
    // finds their items.
    _handle.Dispose();
}

}  // namespace Orvane
