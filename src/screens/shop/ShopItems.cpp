/*
 * Holds what an offer card shows and passes its presses on. A setter stores the new value and
 * redraws just the part that shows it; the layers in ShopLayers.cpp call the setters and assign
 * the callbacks. Awake draws the stored state, so values set earlier are not lost.
 */
#include "screens/shop/ShopItems.h"

#include <algorithm>

#include "core/services/ServiceLocator.h"
#include "platform/core/Format.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"

namespace App {

void BoosterShopItem::DeclareInjections(Orvane::InjectTable<BoosterShopItem>& table) {
    table.Field(&BoosterShopItem::_audioManager, "");
}

void BoosterShopItem::SetTemplate(std::vector<IconInfo> icons, const ShopItemParts& parts) {
    // Takes just the parts this card uses; costLayer and freeLayer are ignored, since its price
    // and its ad offer are two separate buttons.
    _iconSprites = std::move(icons);
    _icon = parts.icon;
    _amountText = parts.amountText;
    _costText = parts.costText;
    _description = parts.description;
}

void BoosterShopItem::SetUp() {
    // Awake and the setters all call this, so whichever runs first resolves the services and the
    // later calls return here.
    if (_initialized) return;
    _initialized = true;
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
}

void BoosterShopItem::Awake() {
    SetUp();
    ShowIcon();
    ShowAmount();
    ShowCost();
}

void BoosterShopItem::SetType(BoosterType type) {
    SetUp();
    _type = type;
    ShowIcon();
}

void BoosterShopItem::SetAmount(int amount) {
    SetUp();
    // An unchanged value needs no redraw. Setting the initial 0 also stops here, because Awake
    // draws that state.
    if (amount == _amount) return;
    _amount = amount;
    ShowAmount();
}

void BoosterShopItem::SetCost(std::string cost) {
    SetUp();
    if (cost == _cost) return;
    _cost = std::move(cost);
    ShowCost();
}

void BoosterShopItem::SetDescription(std::string description) {
    SetUp();
    if (description == _desc) return;
    _desc = std::move(description);
    if (engine::UIText* label = _description.Get()) label->SetText(_desc);
}

void BoosterShopItem::ShowIcon() {
    engine::Image* icon = _icon.Get();
    if (icon == nullptr) return;
    auto it = std::find_if(_iconSprites.begin(), _iconSprites.end(),
                           [this](const IconInfo& info) { return info.type == _type; });
    // With no icon for the type the sprite is cleared; otherwise the card would go on showing the
    // icon of its previous type.
    if (it == _iconSprites.end()) {
        icon->ClearSprite();
    } else {
        icon->SetSprite(it->icon);
    }
}

void BoosterShopItem::ShowAmount() {
    engine::UIText* label = _amountText.Get();
    if (label == nullptr) return;
    // An amount of 4 shows "+4". For 1 or less the text is still written, but its object is
    // switched off.
    label->SetText(engine::Format("+{0}", _amount));
    label->GetGameObject().SetActive(_amount > 1);
}

void BoosterShopItem::ShowCost() {
    if (engine::UIText* label = _costText.Get()) label->SetText(_cost);
}

void BoosterShopItem::OnBuyPressed() {
    // Calling an empty std::function throws, so a card without a callback ignores the press.
    if (BtnBuyPressedCallback) BtnBuyPressedCallback();
}

void BoosterShopItem::OnWatchAdsPressed() {
    if (BtnWatchAdsPressedCallback) BtnWatchAdsPressedCallback();
}

void CurrencyShopItem::DeclareInjections(Orvane::InjectTable<CurrencyShopItem>& table) {
    table.Field(&CurrencyShopItem::_audioManager, "");
}

void CurrencyShopItem::SetTemplate(std::vector<engine::Sprite> icons, const ShopItemParts& parts) {
    _iconSprites = std::move(icons);
    _icon = parts.icon;
    _amountText = parts.amountText;
    _costText = parts.costText;
    _costLayer = parts.costLayer;
    _freeLayer = parts.freeLayer;
}

void CurrencyShopItem::SetUp() {
    if (_initialized) return;
    _initialized = true;
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
}

void CurrencyShopItem::Awake() {
    SetUp();
    ShowIcon();
    ShowAmount();
    ShowCost();
}

void CurrencyShopItem::SetIconIndex(int index) {
    SetUp();
    // The max keeps the upper bound at 0 for an empty list, since std::clamp needs low <= high.
    // With five icons the bound is 4, so 7 becomes 4 and -1 becomes 0.
    const int last = std::max(static_cast<int>(_iconSprites.size()) - 1, 0);
    index = std::clamp(index, 0, last);
    if (index == _iconIndex) return;
    _iconIndex = index;
    ShowIcon();
}

void CurrencyShopItem::SetAmount(int amount) {
    SetUp();
    if (amount == _amount) return;
    _amount = amount;
    ShowAmount();
}

void CurrencyShopItem::SetCost(std::string cost) {
    SetUp();
    if (cost == _cost) return;
    _cost = std::move(cost);
    ShowCost();
}

void CurrencyShopItem::SetIsFree(bool free) {
    SetUp();
    // Gold cards pass true for _freeAlwaysApplied, so SetIsFree(false) sets both layers even
    // though _isFree already starts false. Gem cards skip an unchanged value.
    if (!_freeAlwaysApplied && free == _isFree) return;
    _isFree = free;
    ShowFree();
}

void CurrencyShopItem::ShowIcon() {
    engine::Image* icon = _icon.Get();
    // The index can be 0 while the list is empty, hence the size test; the image then stays as it
    // is.
    const auto index = static_cast<std::size_t>(_iconIndex);
    if (icon != nullptr && index < _iconSprites.size()) icon->SetSprite(_iconSprites[index]);
}

void CurrencyShopItem::ShowAmount() {
    // 0 gives an empty text and 5 gives "x5". Unlike the booster card, the label's object stays
    // active.
    if (engine::UIText* label = _amountText.Get())
        label->SetText(_amount == 0 ? std::string() : engine::Format("x{0}", _amount));
}

void CurrencyShopItem::ShowCost() {
    if (engine::UIText* label = _costText.Get()) label->SetText(_cost);
}

void CurrencyShopItem::ShowFree() {
    // The two layers share one place on the card, so exactly one may be visible. Awake doesn't
    // call this; until SetIsFree applies a value, the state built by the template stands.
    if (engine::GameObject* layer = _costLayer.Get()) layer->SetActive(!_isFree);
    if (engine::GameObject* layer = _freeLayer.Get()) layer->SetActive(_isFree);
}

void CurrencyShopItem::OnPressed() {
    if (_clicks) Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::Click);
    if (PressedCallback) PressedCallback();
}

}  // namespace App
