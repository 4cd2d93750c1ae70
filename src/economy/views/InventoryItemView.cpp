/*
 * Draws one inventory item as a card and keeps its layers in step with the model. Initialize binds
 * the two buttons once. After that, each new model brings a fresh observer from ModelObserver and
 * a full Redraw, while a change of ownership or equipping on the same model goes through ShowState
 * alone.
 */
#include "economy/views/InventoryItemView.h"

#include <string>

#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

namespace Orvane {

void InventoryItemView::SetParts(const Parts& parts) {
    SetCardParts(parts.icon, parts.nameText, parts.descriptionText, parts.costText);
    _equippedLayer = parts.equippedLayer;
    _unequippedLayer = parts.unequippedLayer;
    _buyLayer = parts.buyLayer;
    _equipButton = parts.equipButton;
    _buyButton = parts.buyButton;
}

void InventoryItemView::Initialize() {
    // Both buttons are needed: with either one missing, neither is bound, and the card still
    // draws.
    if (_equipButton.Get() == nullptr || _buyButton.Get() == nullptr) return;
    BindPress(_equipButton.Get(), [](const IInventoryItemViewObserver& o, IInventoryItem& item) {
        if (o.OnEquipPressed) o.OnEquipPressed(item);
    });
    BindPress(_buyButton.Get(), [](const IInventoryItemViewObserver& o, IInventoryItem& item) {
        if (o.OnBuyPressed) o.OnBuyPressed(item);
    });
}

std::shared_ptr<const StoreItemObserver> InventoryItemView::ModelObserver() {
    // The model may outlive the card, so the callback holds a Ref and does nothing once the card
    // is gone. It reads both flags afresh, so one callback serves both events.
    const engine::Ref<InventoryItemView> self(*this);
    auto refresh = [self] {
        auto* view = self.Get();
        if (view == nullptr || !view->TypedModel()) return;
        view->ShowState(view->TypedModel()->IsOwned(), view->TypedModel()->IsEquipped());
    };
    InventoryItemObserver observer;
    observer.OnOwnedChanged = refresh;
    observer.OnEquippedChanged = refresh;
    return std::make_shared<const InventoryItemObserver>(std::move(observer));
}

void InventoryItemView::Redraw() {
    const auto& model = TypedModel();
    ShowCard();
    ShowState(model->IsOwned(), model->IsEquipped());
    if (auto* text = CostText()) {
        // Only the first cost is shown: costs of 250 and 3 read as "250".
        const auto costs = model->Costs();
        text->SetText(costs.empty() || !costs.front() ? std::string("FREE")
                                                      : engine::Format("{0}", costs.front()->Amount()));
    }
}

void InventoryItemView::ShowState(bool owned, bool equipped) {
    // Owned but not equipped shows only the unequipped layer. Equipped without owned still shows
    // the buy layer.
    if (auto* layer = _buyLayer.Get()) layer->SetActive(!owned);
    if (auto* layer = _equippedLayer.Get()) layer->SetActive(owned && equipped);
    if (auto* layer = _unequippedLayer.Get()) layer->SetActive(owned && !equipped);
    if (auto* button = _equipButton.Get()) button->SetInteractable(owned);
}

}  // namespace Orvane
