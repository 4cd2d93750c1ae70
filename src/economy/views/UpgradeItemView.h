#pragma once

#include <memory>

#include "economy/IUpgradeManager.h"
#include "economy/views/ItemCardView.h"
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
class UpgradeItemView final : public ItemCardView<IUpgradeItem, IUpgradeItemViewObserver>,
                              public virtual IUpgradeItemView {
public:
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

protected:
    void Initialize() override;
    [[nodiscard]] std::shared_ptr<const StoreItemObserver> ModelObserver() override;
    void Redraw() override;

private:
    void ShowLevel();

    engine::Ref<engine::GameObject> _maxLayer;
    engine::Ref<engine::GameObject> _upgradeLayer;
    engine::Ref<engine::Button> _upgradeButton;
};

}  // namespace Orvane
