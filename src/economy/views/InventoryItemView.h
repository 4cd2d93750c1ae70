#pragma once

#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "economy/IInventoryManager.h"
#include "economy/views/AbstractItemView.h"
#include "platform/render/Sprite.h"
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
class InventoryItemView final : public AbstractItemView<IInventoryItem, IInventoryItemViewObserver>,
                                public virtual IInventoryItemView {
public:
    // The icon of an item, used when no view configuration is set.
    struct ConfigLegacy {
        std::shared_ptr<const IItem> item;
        engine::Sprite sprite;
    };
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
    void SetLegacyConfigs(std::vector<ConfigLegacy> configs) { _configs = std::move(configs); }

    [[nodiscard]] std::shared_ptr<const IItemViewConfig> Config() const override { return _config; }
    void SetConfig(std::shared_ptr<const IItemViewConfig> config) override;

protected:
    void Initialize() override;
    void UpdateModel(const std::shared_ptr<IInventoryItem>& model) override;
    void OnDestroy() override { _handle.Dispose(); }

private:
    void Redraw();
    void ShowState(bool owned, bool equipped);

    std::vector<ConfigLegacy> _configs;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _nameText;
    engine::Ref<engine::UIText> _descriptionText;
    engine::Ref<engine::GameObject> _equippedLayer;
    engine::Ref<engine::GameObject> _unequippedLayer;
    engine::Ref<engine::GameObject> _buyLayer;
    engine::Ref<engine::UIText> _costText;
    engine::Ref<engine::Button> _equipButton;
    engine::Ref<engine::Button> _buyButton;
    ObserverHandle _handle;
    std::shared_ptr<const IItemViewConfig> _config;
};

}  // namespace Orvane
