/*
 * Builds one view for each usable item in a list and passes presses on those views to the bound
 * events. Build first clears what the previous call made, then registers a single observer record
 * on every new view. A press travels from the view to that record, then to the matching relay
 * here, and from there to the event.
 */
#include "economy/views/ItemManagerView.h"

#include "core/services/ServiceLocator.h"
#include "economy/IInventoryManager.h"
#include "economy/IUpgradeManager.h"
#include "economy/views/ItemViewFactories.h"
#include "platform/core/Console.h"
#include "platform/scene/Ref.h"

namespace Orvane {

void ItemManagerView::Build() {
    for (const auto& destroy : _destroyers) {
        if (destroy) destroy();
    }
    _destroyers.clear();
    _views.clear();
    _handle.Dispose();
    // This check comes after the clearing, so calling Build without a factory or items empties the
    // list.
    if (!_factory || _items.empty()) return;

    const engine::Ref<ItemManagerView> self(*this);
    // One record serves views of all kinds, since each view casts it to its own observer type. The
    // observer types share virtual bases, so there is a single OnBuyPressed to set for all of
    // them.
    auto observer = std::make_shared<IItemManagerViewObserver>();
    observer->OnBuyPressed = [self](IStoreItem& item) {
        if (auto* list = self.Get()) list->OnBuyPressed(item);
    };
    observer->OnSelected = [self](IStoreItem& item) {
        if (auto* list = self.Get()) list->OnSelected(item);
    };
    observer->OnEquipPressed = [self](IInventoryItem& item) {
        if (auto* list = self.Get()) list->OnEquipPressed(item);
    };
    observer->OnUpgradePressed = [self](IUpgradeItem& item) {
        if (auto* list = self.Get()) list->OnUpgradePressed(item);
    };
    const std::shared_ptr<const IItemViewObserver> record = observer;

    for (const auto& item : _items) {
        // Null entries are skipped silently, without the console error below.
        if (!item) continue;
        ItemViewCreation creation = _factory->Create(item->Id(), GetTransform(), ServiceLocator::Instance());
        // Stored before the view is checked, so it may be empty, which is why the clearing loop
        // tests each one. Two items of which one fails give two entries here but one in _views, so
        // the indexes of the two lists need not match.
        _destroyers.push_back(std::move(creation.release));
        if (creation.view == nullptr) {
            // One wrong entry in the designer's list must not take the rest of the list with it.
            engine::Console::Error("ItemManagerView: the factory builds no view for the item '" + item->Id() + "'");
            continue;
        }
        _handle.AddObserver(*creation.view, record);
        _views.push_back(creation.view);
    }
}

void ItemManagerView::OnBuyPressed(IStoreItem& item) {
    // A buy press raises two events, the general one first; the other presses raise one each.
    if (_events.onItemPressed) _events.onItemPressed(item);
    if (_events.onStoreItemBuyPressed) _events.onStoreItemBuyPressed(item);
}

void ItemManagerView::OnSelected(IStoreItem& item) {
    if (_events.onStoreItemSelected) _events.onStoreItemSelected(item);
}

void ItemManagerView::OnEquipPressed(IInventoryItem& item) {
    if (_events.onInventoryItemEquipPressed) _events.onInventoryItemEquipPressed(item);
}

void ItemManagerView::OnUpgradePressed(IUpgradeItem& item) {
    if (_events.onUpgradeItemUpgradePressed) _events.onUpgradeItemUpgradePressed(item);
}

}  // namespace Orvane
