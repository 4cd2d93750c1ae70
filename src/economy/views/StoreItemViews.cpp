/*
 * Both views draw through the virtual Redraw, which SetConfig and UpdateModel call, so the model
 * and the configuration may arrive in either order and nothing is drawn until both are there. The
 * pack view draws the ad view's part first and then adds its price. Presses travel the other way,
 * from the button through DispatchTyped to OnBuyPressed.
 */
#include "economy/views/StoreItemViews.h"

#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace Orvane {

namespace Internal {

void ShowIcon(engine::Image* image, const engine::Sprite* sprite) {
    if (image == nullptr) return;
    if (sprite != nullptr) {
        image->SetSprite(*sprite);
    } else {
        image->ClearSprite();
    }
}

}  // namespace Internal

namespace {

// An empty list and a null first entry both count as missing; what ends the message, as in "The
// item has no gains".
const IItemBundle& First(const ItemBundles& bundles, const char* what) {
    if (bundles.empty() || !bundles.front()) throw std::out_of_range(std::string("The item has no ") + what);
    return *bundles.front();
}

}  // namespace

void StoreItemAdView::SetParts(const Parts& parts) {
    _buyButton = parts.buyButton;
    _gainText = parts.gainText;
    _gainIcon = parts.gainIcon;
}

void StoreItemAdView::SetConfig(std::shared_ptr<const IItemViewConfig> config) {
    // Compared by pointer: an equal but separate configuration still redraws.
    if (config == _config) return;
    _config = std::move(config);
    Redraw();
}

void StoreItemAdView::Initialize() {
    if (auto* button = _buyButton.Get()) {
        // The listener holds a Ref instead of this and asks it at each click, so a click after the
        // view is gone does nothing.
        const engine::Ref<StoreItemAdView> self(*this);
        button->AddClickListener([self] {
            if (auto* view = self.Get()) {
                view->DispatchTyped([](const IStoreItemViewObserver& o, IStoreItem& item) {
                    if (o.OnBuyPressed) o.OnBuyPressed(item);
                });
            }
        });
    }
}

void StoreItemAdView::UpdateModel(const std::shared_ptr<IStoreItem>&) { Redraw(); }

void StoreItemAdView::Redraw() {
    const auto& model = TypedModel();
    if (!model || !_config) return;
    Internal::ShowIcon(_gainIcon.Get(), &_config->FindIcon(model->Id()));
    if (auto* text = _gainText.Get()) text->SetText(engine::Format("{0}", First(model->Gains(), "gains").Amount()));
}

void StoreItemPackView::SetPackParts(const PackParts& parts) {
    _costText = parts.costText;
    _costIcon = parts.costIcon;
}

void StoreItemPackView::Redraw() {
    const auto& model = TypedModel();
    if (!model || !_config) return;
    StoreItemAdView::Redraw();
    const IItemBundle& cost = First(model->GetAllCosts(), "costs");
    Internal::ShowIcon(_costIcon.Get(), &_config->FindIcon(cost.Id()));
    if (auto* text = _costText.Get()) text->SetText(engine::Format("{0}", cost.Amount()));
}

}  // namespace Orvane
