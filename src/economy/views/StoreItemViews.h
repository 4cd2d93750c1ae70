#pragma once

#include <memory>

#include "economy/IStoreItem.h"
#include "economy/views/AbstractItemView.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

namespace Orvane {

// An offer that pays its first gain for watching an ad: the gain's amount and the item's icon.
// Drawn only when both a model and a configuration are set.
class StoreItemAdView : public AbstractItemView<IStoreItem, IStoreItemViewObserver>, public virtual IStoreItemPackView {
public:
    struct Parts {
        engine::Button* buyButton = nullptr;
        engine::UIText* gainText = nullptr;
        engine::Image* gainIcon = nullptr;
    };
    // Set by the template before the view is created.
    void SetParts(const Parts& parts);

    [[nodiscard]] std::shared_ptr<const IItemViewConfig> Config() const override { return _config; }
    void SetConfig(std::shared_ptr<const IItemViewConfig> config) override;

protected:
    void Initialize() override;
    void UpdateModel(const std::shared_ptr<IStoreItem>& model) override;
    // Draws when both a model and a configuration are set; throws for an item without gains.
    virtual void Redraw();

    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::UIText> _gainText;
    engine::Ref<engine::Image> _gainIcon;
    std::shared_ptr<const IItemViewConfig> _config;
};

// A pack offer: its first gain and, from its expanded costs, the first price with its icon.
class StoreItemPackView final : public StoreItemAdView {
public:
    struct PackParts {
        engine::UIText* costText = nullptr;
        engine::Image* costIcon = nullptr;
    };
    void SetPackParts(const PackParts& parts);

protected:
    void Redraw() override;

private:
    engine::Ref<engine::UIText> _costText;
    engine::Ref<engine::Image> _costIcon;
};

namespace Internal {
// Shows sprite on image, or nothing when sprite is null; an unset image is skipped.
void ShowIcon(engine::Image* image, const engine::Sprite* sprite);
}  // namespace Internal

}  // namespace Orvane
