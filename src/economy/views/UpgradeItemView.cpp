#include "economy/views/UpgradeItemView.h"

#include "economy/views/StoreItemViews.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace Orvane {

void UpgradeItemView::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _nameText = parts.nameText;
    _descriptionText = parts.descriptionText;
    _maxLayer = parts.maxLayer;
    _upgradeLayer = parts.upgradeLayer;
    _costText = parts.costText;
    _upgradeButton = parts.upgradeButton;
}

void UpgradeItemView::SetConfig(std::shared_ptr<const IItemViewConfig> config) {
    if (config == _config) return;
    _config = std::move(config);
    if (TypedModel()) Redraw();
}

void UpgradeItemView::Initialize() {
    auto* button = _upgradeButton.Get();
    if (button == nullptr) return;
    const engine::Ref<UpgradeItemView> self(*this);
    button->AddClickListener([self] {
        if (auto* view = self.Get()) {
            view->DispatchTyped([](const IUpgradeItemViewObserver& o, IUpgradeItem& item) {
                if (o.OnUpgradePressed) o.OnUpgradePressed(item);
            });
        }
    });
}

void UpgradeItemView::UpdateModel(const std::shared_ptr<IUpgradeItem>& model) {
    _handle.Dispose();
    if (!model) return;
    const engine::Ref<UpgradeItemView> self(*this);
    UpgradeItemObserver observer;
    observer.OnLevelChanged = [self] {
        if (auto* view = self.Get(); view != nullptr && view->TypedModel()) view->ShowLevel();
    };
    _handle.AddObserver<StoreItemObserver>(
        *model,
        std::shared_ptr<const StoreItemObserver>(std::make_shared<const UpgradeItemObserver>(std::move(observer))));
    Redraw();
}

void UpgradeItemView::Redraw() {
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
    ShowLevel();
}

void UpgradeItemView::ShowLevel() {
    const auto& model = TypedModel();
    const bool below = model->Level() < model->MaxLevel();
    if (auto* layer = _upgradeLayer.Get()) layer->SetActive(below);
    if (auto* layer = _maxLayer.Get()) layer->SetActive(!below);
    if (auto* text = _costText.Get()) {
        const auto costs = model->Costs();
        text->SetText(engine::Format("{0}", costs.empty() || !costs.front() ? 0 : costs.front()->Amount()));
    }
}

}  // namespace Orvane
