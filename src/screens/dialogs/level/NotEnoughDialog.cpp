/*
 * Offers ways out when coins or gems run short, using one window for both currencies. The builder
 * makes two layers in the same place that differ in text, icon and amount; SetType picks the
 * visible one and remembers the type. That stored type later decides which store entry the ad
 * routine purchases, so it must match the shortage before the ad button is used. Each way of
 * closing hides the dialog with its own result.
 */
#include "screens/dialogs/level/NotEnoughDialog.h"

#include <stdexcept>
#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/dialogs/level/GameDialogSupport.h"
#include "screens/hud/HudArt.h"

namespace App {

void NotEnoughDialog::DeclareInjections(Orvane::InjectTable<NotEnoughDialog>& table) {
    table.Field(&NotEnoughDialog::_adsManager, "")
        .Field(&NotEnoughDialog::_analyticsManager, "")
        .Field(&NotEnoughDialog::_audioManager, "")
        .Field(&NotEnoughDialog::_dialogManager, "")
        .Field(&NotEnoughDialog::_logManager, "")
        .Field(&NotEnoughDialog::_storeManager, "");
}

// Both amounts are filled whatever the type is, so SetType only has to switch layers and may run
// before or after this.
void NotEnoughDialog::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GameDialogSteps::SetUp(*this, _dialogLayer.Get(), _analyticsManager, "not_enough_dialog");
    // Without a store both labels keep the template's "+0".
    if (!_storeManager) return;
    const int gold = Orvane::StoreManagerExtensions::GetGain(*_storeManager, "ad_gold_not_enough", "gold");
    if (engine::UIText* label = _coinText.Get()) label->SetText(engine::Format("+{0}", gold));
    const int gems = Orvane::StoreManagerExtensions::GetGain(*_storeManager, "ad_gem_not_enough", "gem");
    if (engine::UIText* label = _gemText.Get()) label->SetText(engine::Format("+{0}", gems));
}

// The type is stored even when it is outside the enumeration, and AdRoutine throws on it later.
// For NotEnoughGem the coin layer goes inactive and the gem layer active.
void NotEnoughDialog::SetType(DialogType type) {
    _type = type;
    if (type != DialogType::NotEnoughCoin && type != DialogType::NotEnoughGem) return;
    if (engine::GameObject* coin = _coinLayer.Get()) coin->SetActive(type == DialogType::NotEnoughCoin);
    if (engine::GameObject* gem = _gemLayer.Get()) gem->SetActive(type == DialogType::NotEnoughGem);
}

void NotEnoughDialog::OnCloseButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "close");
    engine::Forget(Hide(NotEnoughDialogResult::Close), "NotEnoughDialog: close");
}

void NotEnoughDialog::OnShopButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "shop");
    engine::Forget(Hide(NotEnoughDialogResult::GoToShop), "NotEnoughDialog: shop");
}

// Unlike close and shop, this does not hide the dialog itself; AdRoutine does so after a watched
// ad, and an unwatched one leaves the dialog open for another choice.
void NotEnoughDialog::OnWatchAdsButtonPressed() {
    if (!IsActive()) return;
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "ads");
    engine::Forget(AdRoutine(), "NotEnoughDialog: free reward");
}

engine::Task<> NotEnoughDialog::AdRoutine() {
    // Guards the await below: the dialog may be destroyed before the ad ends, and then neither
    // _type nor _storeManager may be read.
    const engine::Ref<NotEnoughDialog> self(*this);
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Shown);
    if (!self || !watched) co_return;
    // Stays null for a type that matches no case, which the check after the switch turns into an
    // exception: type 2 gives "type: 2 is not a NotEnoughDialog type".
    const char* reward = nullptr;
    switch (_type) {
        case DialogType::NotEnoughCoin:
            reward = "ad_gold_not_enough";
            break;
        case DialogType::NotEnoughGem:
            reward = "ad_gem_not_enough";
            break;
    }
    if (reward == nullptr)
        throw std::out_of_range("type: " + std::to_string(static_cast<int>(_type)) + " is not a NotEnoughDialog type");
    // The purchase is made before the hide, so it has been attempted by the time a caller sees
    // WatchAds.
    if (_storeManager) Orvane::StoreManagerExtensions::Purchase(*_storeManager, reward);
    co_await Hide(NotEnoughDialogResult::WatchAds);
}

void NotEnoughDialog::RegisterTemplate() {
    namespace L = DialogLayout;
    using engine::RectDef;
    Orvane::DialogTemplates::Register<NotEnoughDialog>(std::string(TemplatePath), [](engine::GameObject& root) {
        L::Root(root);
        engine::GameObject& layer = L::Window(root, {620.0f, 440.0f}, "NOT ENOUGH");
        engine::Transform& t = layer.GetTransform();
        // Builds one currency's layer and returns it, passing its amount label out through the
        // last parameter. Both layers get the same rectangle, so only one should be active at a
        // time.
        auto variant = [&t](const char* name, const char* text, const char* icon,
                            engine::UIText*& amount) -> engine::GameObject& {
            engine::GameObject& object =
                engine::UIBuilder::Object(name, t, RectDef::At({0.0f, 40.0f}, {560.0f, 200.0f}));
            L::Text("Message", object.GetTransform(), RectDef::At({0.0f, 62.0f}, {540.0f, 50.0f}), text, 32.0f);
            HudArt::Icon("Icon", object.GetTransform(), RectDef::At({-60.0f, -20.0f}, {84.0f, 84.0f}), icon,
                         L::GoldColor);
            amount = &L::Text("Amount", object.GetTransform(), RectDef::At({50.0f, -20.0f}, {160.0f, 70.0f}), "+0",
                              48.0f, L::GoldColor);
            return object;
        };
        engine::UIText* coinText = nullptr;
        engine::UIText* gemText = nullptr;
        engine::GameObject& coinLayer = variant("CoinLayer", "You need more coins", "coin", coinText);
        engine::GameObject& gemLayer = variant("GemLayer", "You need more gems", "gem", gemText);
        // Agrees with the initial _type of NotEnoughCoin, so a dialog whose SetType was never
        // called is still consistent.
        gemLayer.SetActive(false);
        engine::Button& close = L::IconButton(
            "NotEnoughCloseButton", t,
            RectDef{{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-18.0f, -18.0f}, {64.0f, 64.0f}}, "button_red", "close");
        engine::Button& shop = L::Button("NotEnoughShopButton", t, RectDef::At({-130.0f, -140.0f}, {230.0f, 86.0f}),
                                         "button_blue", "SHOP", 34.0f, "cart");
        engine::Button& ads = L::Button("NotEnoughAdsButton", t, RectDef::At({130.0f, -140.0f}, {230.0f, 86.0f}),
                                        "button_green", "FREE", 34.0f, "ad");
        auto& dialog = root.AddComponent<NotEnoughDialog>();
        // The text pointers can be dereferenced because both variant calls above have set them.
        dialog.SetTemplate(*layer.GetComponent<engine::RectTransform>(), coinLayer, gemLayer, *coinText, *gemText);
        L::Bind(close, dialog, &NotEnoughDialog::OnCloseButtonPressed);
        L::Bind(shop, dialog, &NotEnoughDialog::OnShopButtonPressed);
        L::Bind(ads, dialog, &NotEnoughDialog::OnWatchAdsButtonPressed);
    });
}

}  // namespace App
