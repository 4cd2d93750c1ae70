#include "economy/views/InventoryItemView.h"

#include "economy/views/StoreItemViews.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace Orvane {

void InventoryItemView::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _nameText = parts.nameText;
    _descriptionText = parts.descriptionText;
    _equippedLayer = parts.equippedLayer;
    _unequippedLayer = parts.unequippedLayer;
    _buyLayer = parts.buyLayer;
    _costText = parts.costText;
    _equipButton = parts.equipButton;
    _buyButton = parts.buyButton;
}

void InventoryItemView::SetConfig(std::shared_ptr<const IItemViewConfig> config) {
    if (config == _config) return;
    _config = std::move(config);
    if (TypedModel()) Redraw();
}

void InventoryItemView::Initialize() {
    auto* equip = _equipButton.Get();
    auto* buy = _buyButton.Get();
    if (equip == nullptr || buy == nullptr) return;
    const engine::Ref<InventoryItemView> self(*this);
    equip->AddClickListener([self] {
        if (auto* view = self.Get()) {
            view->DispatchTyped([](const IInventoryItemViewObserver& o, IInventoryItem& item) {
                if (o.OnEquipPressed) o.OnEquipPressed(item);
            });
        }
    });
    buy->AddClickListener([self] {
        if (auto* view = self.Get()) {
            view->DispatchTyped([](const IInventoryItemViewObserver& o, IInventoryItem& item) {
                if (o.OnBuyPressed) o.OnBuyPressed(item);
            });
        }
    });
}

void InventoryItemView::UpdateModel(const std::shared_ptr<IInventoryItem>& model) {
    _handle.Dispose();
    if (!model) return;
    const engine::Ref<InventoryItemView> self(*this);
    auto refresh = [self] {
        auto* view = self.Get();
        if (view == nullptr || !view->TypedModel()) return;
        view->ShowState(view->TypedModel()->IsOwned(), view->TypedModel()->IsEquipped());
    };
    InventoryItemObserver observer;
    observer.OnOwnedChanged = refresh;
    observer.OnEquippedChanged = refresh;
    _handle.AddObserver<StoreItemObserver>(
        *model,
        std::shared_ptr<const StoreItemObserver>(std::make_shared<const InventoryItemObserver>(std::move(observer))));
    Redraw();
}

void InventoryItemView::Redraw() {
    const auto& model = TypedModel();
    if (_config) {
        Internal::ShowIcon(_icon.Get(), &_config->FindIcon(model->Id()));
    } else {
        const engine::Sprite* sprite = nullptr;
        for (const auto& entry : _configs) {
            if (entry.item && entry.item->Id() == model->Id()) {
                sprite = &entry.sprite;
                break;
            }
        }
        Internal::ShowIcon(_icon.Get(), sprite);
    }
    if (auto* text = _nameText.Get()) text->SetText(model->Name());
    if (auto* text = _descriptionText.Get()) text->SetText(model->Description());
    ShowState(model->IsOwned(), model->IsEquipped());
    if (auto* text = _costText.Get()) {
        const auto costs = model->Costs();
        text->SetText(costs.empty() || !costs.front() ? std::string("FREE")
                                                      : engine::Format("{0}", costs.front()->Amount()));
    }
}

void InventoryItemView::ShowState(bool owned, bool equipped) {
    if (auto* layer = _buyLayer.Get()) layer->SetActive(!owned);
    if (auto* layer = _equippedLayer.Get()) layer->SetActive(owned && equipped);
    if (auto* layer = _unequippedLayer.Get()) layer->SetActive(owned && !equipped);
    if (auto* button = _equipButton.Get()) button->SetInteractable(owned);
}

}  // namespace Orvane
