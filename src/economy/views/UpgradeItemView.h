#pragma once

#include <memory>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "economy/IUpgradeManager.h"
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

// An upgrade card: icon, name, description, the next level's price, and an upgrade layer below
// the maximum level or a max layer at it.
class UpgradeItemView final : public AbstractItemView<IUpgradeItem, IUpgradeItemViewObserver>,
                              public virtual IUpgradeItemView {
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
        engine::GameObject* maxLayer = nullptr;
        engine::GameObject* upgradeLayer = nullptr;
        engine::UIText* costText = nullptr;
        engine::Button* upgradeButton = nullptr;
    };
    // Set by the template before the view is created.
    void SetParts(const Parts& parts);
    void SetLegacyConfigs(std::vector<ConfigLegacy> configs) { _configs = std::move(configs); }

    [[nodiscard]] std::shared_ptr<const IItemViewConfig> Config() const override { return _config; }
    void SetConfig(std::shared_ptr<const IItemViewConfig> config) override;

protected:
    void Initialize() override;
    void UpdateModel(const std::shared_ptr<IUpgradeItem>& model) override;
    void OnDestroy() override { _handle.Dispose(); }

private:
    void Redraw();
    void ShowLevel();

    std::vector<ConfigLegacy> _configs;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _nameText;
    engine::Ref<engine::UIText> _descriptionText;
    engine::Ref<engine::GameObject> _maxLayer;
    engine::Ref<engine::GameObject> _upgradeLayer;
    engine::Ref<engine::UIText> _costText;
    engine::Ref<engine::Button> _upgradeButton;
    ObserverHandle _handle;
    std::shared_ptr<const IItemViewConfig> _config;
};

}  // namespace Orvane
