#pragma once

#include <memory>

#include "economy/IInventoryManager.h"
#include "economy/views/ItemCardView.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

namespace Orvane {

// A skin card: icon, name, description, price ("FREE" without costs) and three layers for not
// owned (buy), owned and equipped. The equip button is enabled exactly while the item is owned.
class InventoryItemView final : public ItemCardView<IInventoryItem, IInventoryItemViewObserver>,
                                public virtual IInventoryItemView {
public:
    struct Parts {
        engine::Image* icon = nullptr;
        engine::UIText* nameText = nullptr;
        engine::UIText* descriptionText = nullptr;
        engine::GameObject* equippedLayer = nullptr;
        engine::GameObject* unequippedLayer = nullptr;
        engine::GameObject* buyLayer = nullptr;
        engine::UIText* costText = nullptr;
        engine::Button* equipButton = nullptr;
        engine::Button* buyButton = nullptr;
    };
    // Set by the template before the view is created.
    void SetParts(const Parts& parts);

protected:
    void Initialize() override;
    [[nodiscard]] std::shared_ptr<const StoreItemObserver> ModelObserver() override;
    void Redraw() override;

private:
    void ShowState(bool owned, bool equipped);

    engine::Ref<engine::GameObject> _equippedLayer;
    engine::Ref<engine::GameObject> _unequippedLayer;
    engine::Ref<engine::GameObject> _buyLayer;
    engine::Ref<engine::Button> _equipButton;
    engine::Ref<engine::Button> _buyButton;
};

}  // namespace Orvane
