#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "economy/IItem.h"
#include "economy/StoreObservers.h"
#include "economy/views/AbstractItemView.h"
#include "economy/views/StoreItemViews.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace Orvane {

// What the skin and upgrade cards share: the icon (from the view configuration, or without one
// from the legacy table), the item's name and description, a price text, and one registration on
// the model that is replaced with each model drawn and ends with the view.
template <class TModel, class TObserver>
class ItemCardView : public AbstractItemView<TModel, TObserver>, public virtual IConfiguredItemView {
public:
    // The icon of an item, used when no view configuration is set.
    struct ConfigLegacy {
        std::shared_ptr<const IItem> item;
        engine::Sprite sprite;
    };
    void SetLegacyConfigs(std::vector<ConfigLegacy> configs) { _configs = std::move(configs); }

    [[nodiscard]] std::shared_ptr<const IItemViewConfig> Config() const override { return _config; }
    // Redraws the current model (if any) with the new icons.
    void SetConfig(std::shared_ptr<const IItemViewConfig> config) override {
        if (config == _config) return;
        _config = std::move(config);
        if (this->TypedModel()) Redraw();
    }

protected:
    // Set by the card's SetParts.
    void SetCardParts(engine::Image* icon, engine::UIText* nameText, engine::UIText* descriptionText,
                      engine::UIText* costText) {
        _icon = icon;
        _nameText = nameText;
        _descriptionText = descriptionText;
        _costText = costText;
    }

    // The observer the card registers on each model it draws.
    [[nodiscard]] virtual std::shared_ptr<const StoreItemObserver> ModelObserver() = 0;
    // Draws the whole card for the current model, which is set.
    virtual void Redraw() = 0;

    void UpdateModel(const std::shared_ptr<TModel>& model) override {
        _handle.Dispose();
        if (!model) return;
        _handle.AddObserver<StoreItemObserver>(*model, ModelObserver());
        Redraw();
    }
    void OnDestroy() override { _handle.Dispose(); }

    // Icon, name and description of the current model, which is set.
    void ShowCard() {
        const auto& model = this->TypedModel();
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
    }

    // Makes the button's clicks run action on the card's observers with its model, while the card
    // exists; a missing button is left alone.
    void BindPress(engine::Button* button, std::function<void(const TObserver&, TModel&)> action) {
        if (button == nullptr) return;
        const engine::Ref<ItemCardView> self(*this);
        button->AddClickListener([self, action = std::move(action)] {
            if (auto* view = self.Get()) view->DispatchTyped(action);
        });
    }

    [[nodiscard]] engine::UIText* CostText() const { return _costText.Get(); }

private:
    std::vector<ConfigLegacy> _configs;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _nameText;
    engine::Ref<engine::UIText> _descriptionText;
    engine::Ref<engine::UIText> _costText;
    ObserverHandle _handle;
    std::shared_ptr<const IItemViewConfig> _config;
};

}  // namespace Orvane
