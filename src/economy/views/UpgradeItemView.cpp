/*
 * Redraw fills the whole card, while a level change goes through the model's observer and redraws
 * just the two layers and the price. ShowLevel is the part they share. It reads the model without
 * a null check, so it may run only while one is set; the observer tests for that first.
 */
#include "economy/views/UpgradeItemView.h"

#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

namespace Orvane {

void UpgradeItemView::SetParts(const Parts& parts) {
    SetCardParts(parts.icon, parts.nameText, parts.descriptionText, parts.costText);
    _maxLayer = parts.maxLayer;
    _upgradeLayer = parts.upgradeLayer;
    _upgradeButton = parts.upgradeButton;
}

void UpgradeItemView::Initialize() {
    BindPress(_upgradeButton.Get(), [](const IUpgradeItemViewObserver& o, IUpgradeItem& item) {
        if (o.OnUpgradePressed) o.OnUpgradePressed(item);
    });
}

std::shared_ptr<const StoreItemObserver> UpgradeItemView::ModelObserver() {
    const engine::Ref<UpgradeItemView> self(*this);
    UpgradeItemObserver observer;
    observer.OnLevelChanged = [self] {
        if (auto* view = self.Get(); view != nullptr && view->TypedModel()) view->ShowLevel();
    };
    return std::make_shared<const UpgradeItemObserver>(std::move(observer));
}

void UpgradeItemView::Redraw() {
    ShowCard();
    ShowLevel();
}

void UpgradeItemView::ShowLevel() {
    const auto& model = TypedModel();
    // Exactly one layer is on: at level 3 of 5 the upgrade layer, at 5 of 5 the max layer.
    const bool below = model->Level() < model->MaxLevel();
    if (auto* layer = _upgradeLayer.Get()) layer->SetActive(below);
    if (auto* layer = _maxLayer.Get()) layer->SetActive(!below);
    if (auto* text = CostText()) {
        const auto costs = model->Costs();
        // An empty cost list or a null first cost shows as 0.
        text->SetText(engine::Format("{0}", costs.empty() || !costs.front() ? 0 : costs.front()->Amount()));
    }
}

}  // namespace Orvane
