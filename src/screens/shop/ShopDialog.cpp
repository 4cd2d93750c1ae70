/*
 * Runs the shop window: wires the tab buttons, the plus buttons of the balance bars and the tab
 * contents to one another, then switches between them. Awake works on the references stored by
 * SetTemplate, so SetTemplate has to come first. Tab presses, plus presses and the layers' own
 * requests all end in ShowTab, the one place that changes _selectedTab.
 */
#include "screens/shop/ShopDialog.h"

#include <array>
#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IStoreManager.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/UiArt.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/hud/BalanceBar.h"
#include "screens/hud/HudArt.h"
#include "screens/shop/ItemShopTab.h"
#include "screens/shop/ShopLayers.h"

namespace App {

void ShopDialog::DeclareInjections(Orvane::InjectTable<ShopDialog>& table) {
    table.Field(&ShopDialog::_analyticsManager, "")
        .Field(&ShopDialog::_audioManager, "")
        .Field(&ShopDialog::_logManager, "")
        .Field(&ShopDialog::_sceneLoader, "");
}

void ShopDialog::SetTemplate(engine::RectTransform& layer, std::vector<engine::Ref<ItemShopTab>> tabs,
                             std::vector<engine::Ref<ShopLayer>> layers, GoldBar& goldBar, GemBar& gemBar) {
    _dialogLayer = layer;
    _tabItems = std::move(tabs);
    _layerShop = std::move(layers);
    _goldBar = goldBar;
    _gemBar = gemBar;
}

void ShopDialog::Awake() {
    // Has to come before the rest of Awake: the analytics test below reads a member that this call
    // fills.
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    // The shop zooms from 0.8, not from the other dialogs' 0.01.
    if (engine::RectTransform* layer = _dialogLayer.Get())
        Orvane::DialogExtensions::AddZoomTransition(*this, *layer, 0.25f, 0.8f);
    if (_analyticsManager) Orvane::AnalyticsManagerExtensions::TrackDialog(_analyticsManager, *this, "shop_dialog");
    const engine::Ref<ShopDialog> self(*this);
    // Builds a callback for one tab. It holds a Ref instead of a bare this, so a press that finds
    // no dialog behind the Ref does nothing.
    auto select = [self](TabType tab) {
        return [self, tab] {
            if (ShopDialog* shop = self.Get()) shop->ShowTab(tab);
        };
    };
    if (GoldBar* bar = _goldBar.Get()) bar->PlusPressedCallback = select(TabType::Gold);
    if (GemBar* bar = _gemBar.Get()) bar->PlusPressedCallback = select(TabType::Gem);
    // Position decides the type: button 0 becomes Gem, 1 Gold, 2 Booster. The template lists its
    // contents in the same order, and ShowTab pairs the two by index, so a change here needs the
    // same change there.
    constexpr std::array<TabType, 3> order = {TabType::Gem, TabType::Gold, TabType::Booster};
    for (std::size_t i = 0; i < _tabItems.size() && i < order.size(); ++i) {
        ItemShopTab* tab = _tabItems[i].Get();
        if (tab == nullptr) continue;
        tab->SetTabType(order[i]);
        tab->PressedCallback = select(order[i]);
    }
    // Gives the contents a way back to the dialog, which the booster and gold layers use to switch
    // tabs when a purchase can't be paid.
    for (const auto& layer : _layerShop)
        if (ShopLayer* shopLayer = layer.Get()) shopLayer->SetShopDialog(this);
}

void ShopDialog::ShowTab(TabType tab) {
    _selectedTab = tab;
    // Content i follows button i. For Gold, button 1 is marked and content 1 shown, while 0 and 2
    // are hidden. A null button counts as inactive, so its content is hidden too.
    for (std::size_t i = 0; i < _tabItems.size(); ++i) {
        ItemShopTab* item = _tabItems[i].Get();
        const bool active = item != nullptr && item->TabType() == _selectedTab;
        if (item != nullptr) item->SetIsSelected(active);
        if (i < _layerShop.size())
            if (ShopLayer* layer = _layerShop[i].Get()) layer->SetActive(active);
    }
}

void ShopDialog::OnBtnMenuClicked() {
    // No activity test and no click event: a second quick press finds the dialog hiding.
    if (_logManager) _logManager->Log();
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::Click);
    engine::Forget(Hide(), "ShopDialog: close");
}

void ShopDialog::AddGold(int value) {
    // Being static, this can't use injected members and asks the locator on each call. Nothing is
    // added when the lookup gives null.
    auto store = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IStoreManager>(Orvane::ServiceLocator::Instance());
    if (store) store->AddBalance("gold", value);
}

}  // namespace App
