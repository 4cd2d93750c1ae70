#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/services/InjectTable.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "screens/shop/ShopDialog.h"

namespace Orvane {
class IAudioManager;
}

namespace App {

// A tab button of the shop: its label by tab type, a highlight and a white label when selected,
// a cyan label otherwise.
class ItemShopTab final : public engine::Component {
public:
    ItemShopTab();

    // Set by the template's builder.
    void SetTemplate(engine::Image& highlight, engine::UIText& text) {
        _highlightBackground = highlight;
        _text = text;
    }

    [[nodiscard]] ShopDialog::TabType TabType() const noexcept { return _tabType; }
    void SetTabType(ShopDialog::TabType type);
    [[nodiscard]] bool IsSelected() const noexcept { return _isSelected; }
    void SetIsSelected(bool selected);

    // Bound to the button: the click sound, then the callback.
    void OnPressed();

    std::function<void()> PressedCallback;

    static void DeclareInjections(Orvane::InjectTable<ItemShopTab>& table);

protected:
    void Awake() override;

private:
    void SetUp();
    void ShowLabel();
    void ShowSelection();

    engine::Ref<engine::Image> _highlightBackground;
    engine::Ref<engine::UIText> _text;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    bool _initialized = false;
    engine::Color _normalColor;
    engine::Color _selectedColor;
    std::map<ShopDialog::TabType, std::string> _tabParser;
    ShopDialog::TabType _tabType = ShopDialog::TabType::Gem;
    bool _isSelected = false;
};

}  // namespace App
