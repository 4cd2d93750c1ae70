#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "economy/IItem.h"
#include "economy/views/IItemView.h"
#include "platform/scene/Component.h"

namespace Orvane {

class IItemViewFactory;

// Hears every kind of view press.
struct IItemManagerViewObserver : IStoreItemBalanceViewObserver,
                                  IInventoryItemViewObserver,
                                  IUpgradeItemViewObserver {};

// A list of item views built by a factory, one view per listed item, under this component's own
// transform, when the component is created. It relays each press of its views to the matching
// event; it buys, equips and upgrades nothing itself.
class ItemManagerView final : public engine::Component {
public:
    // The designer-bound events; an unset one is skipped.
    struct Events {
        std::function<void(IItem&)> onItemPressed;
        std::function<void(IStoreItem&)> onStoreItemBuyPressed;
        std::function<void(IStoreItem&)> onStoreItemSelected;
        std::function<void(IInventoryItem&)> onInventoryItemEquipPressed;
        std::function<void(IUpgradeItem&)> onUpgradeItemUpgradePressed;
    };

    // Set by the template before the component is created.
    void SetFactory(std::shared_ptr<IItemViewFactory> factory) { _factory = std::move(factory); }
    void SetItems(std::vector<std::shared_ptr<const IItem>> items) { _items = std::move(items); }
    void SetEvents(Events events) { _events = std::move(events); }

    // Releases every view built before, then builds one per listed item (nothing without a factory
    // or items). An item the factory cannot build is skipped with a console error naming its id.
    void Build();

    // The views built by the last Build, in list order.
    [[nodiscard]] const std::vector<IItemView*>& Views() const noexcept { return _views; }

    // The relays, as the list's views call them.
    void OnBuyPressed(IStoreItem& item);
    void OnSelected(IStoreItem& item);
    void OnEquipPressed(IInventoryItem& item);
    void OnUpgradePressed(IUpgradeItem& item);

protected:
    void Awake() override { Build(); }
    // The views stay in the scene.
    void OnDestroy() override { _handle.Dispose(); }

private:
    std::shared_ptr<IItemViewFactory> _factory;
    std::vector<std::shared_ptr<const IItem>> _items;
    Events _events;
    ObserverHandle _handle;
    std::vector<std::function<void()>> _destroyers;
    std::vector<IItemView*> _views;
};

}  // namespace Orvane
