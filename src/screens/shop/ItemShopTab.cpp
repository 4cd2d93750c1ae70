/*
 * Keeps a shop tab's label, text colour and highlight in step with its type and selection. Awake
 * and the setters run SetUp before they draw, so a tab can be configured before it wakes. Awake
 * draws everything, while a setter redraws only the part it changed.
 */
#include "screens/shop/ItemShopTab.h"

#include "core/services/ServiceLocator.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"

namespace App {

ItemShopTab::ItemShopTab()
    : _tabParser{{ShopDialog::TabType::Gem, "GEM PACK"},
                 {ShopDialog::TabType::Gold, "COIN PACK"},
                 {ShopDialog::TabType::Booster, "BOOSTER PACK"}} {}

void ItemShopTab::DeclareInjections(Orvane::InjectTable<ItemShopTab>& table) {
    table.Field(&ItemShopTab::_audioManager, "");
}

void ItemShopTab::SetUp() {
    // Whichever caller comes first does the work; later calls neither reset the colours nor
    // resolve again.
    if (_initialized) return;
    _initialized = true;
    _normalColor = {0.0f, 1.0f, 1.0f, 1.0f};
    _selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
}

void ItemShopTab::Awake() {
    SetUp();
    ShowLabel();
    ShowSelection();
}

void ItemShopTab::SetTabType(ShopDialog::TabType type) {
    // An unchanged type needs no redraw, as Awake draws the initial one.
    if (type == _tabType) return;
    SetUp();
    _tabType = type;
    ShowLabel();
}

void ItemShopTab::SetIsSelected(bool selected) {
    if (selected == _isSelected) return;
    SetUp();
    _isSelected = selected;
    ShowSelection();
}

void ItemShopTab::ShowLabel() {
    // A type without an entry clears the label instead of leaving the previous type's text.
    auto it = _tabParser.find(_tabType);
    if (engine::UIText* label = _text.Get()) label->SetText(it == _tabParser.end() ? std::string() : it->second);
}

void ItemShopTab::ShowSelection() {
    if (engine::Image* highlight = _highlightBackground.Get()) highlight->SetEnabled(_isSelected);
    if (engine::UIText* label = _text.Get()) label->SetColor(_isSelected ? _selectedColor : _normalColor);
}

void ItemShopTab::OnPressed() {
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::Click);
    if (PressedCallback) PressedCallback();
}

}  // namespace App
