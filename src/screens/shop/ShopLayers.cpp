/*
 * Fills the three shop tabs with offers and carries out the purchases. Showing a tab enables its
 * object, and the first OnEnable runs Fill, which resolves the services, writes the offers to the
 * cards and assigns their callbacks. From then on a press leads either straight to the store or to
 * a coroutine that grants the reward once the ad has been watched. The callbacks and coroutines
 * reach their layer through a Ref, because they can run after it is gone.
 */
#include "screens/shop/ShopLayers.h"

#include <stdexcept>
#include <string>

#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/level/GameDialogSupport.h"

namespace App {
namespace {

// The amount of the first bundle; a pack without one is a catalogue fault.
int FirstAmount(const Orvane::ItemBundles& bundles, std::string_view id, std::string_view what) {
    // The message names the pack and the missing side, for example "The shop item 'gold_pack_3'
    // has no gain".
    if (bundles.empty() || bundles.front() == nullptr)
        throw std::logic_error("The shop item '" + std::string(id) + "' has no " + std::string(what));
    return bundles.front()->Amount();
}

}  // namespace

void FilledShopLayer::SetActive(bool active) { GetGameObject().SetActive(active); }

void FilledShopLayer::OnEnable() {
    if (_initialized) return;
    // Set before Fill, so a Fill that throws or returns early is not run again when the tab is
    // next shown.
    _initialized = true;
    Fill();
}

void BoosterShopLayer::DeclareInjections(Orvane::InjectTable<BoosterShopLayer>& table) {
    table.Field(&BoosterShopLayer::_adsManager, "")
        .Field(&BoosterShopLayer::_analyticsManager, "")
        .Field(&BoosterShopLayer::_audioManager, "")
        .Field(&BoosterShopLayer::_dialogManager, "")
        .Field(&BoosterShopLayer::_storeManager, "")
        .Field(&BoosterShopLayer::_shopBoosterManager, "");
}

void BoosterShopLayer::Fill() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    // The loop below indexes _items by offer position, so the list must be at least as long as
    // Offers. Single null entries are fine and are skipped.
    if (_items.size() < Offers.size()) throw std::out_of_range("The booster shop needs six items");
    const engine::Ref<BoosterShopLayer> self(*this);
    for (std::size_t i = 0; i < Offers.size(); ++i) {
        BoosterShopItem* item = _items[i].Get();
        if (item == nullptr) continue;
        const Offer& offer = Offers[i];
        item->SetType(offer.type);
        item->SetAmount(offer.amount);
        item->SetCost(engine::Format("{0}", offer.cost));
        item->SetDescription(std::string(offer.description));
        // Captures the index, not the loop's reference; Offers is static, so Offers[i] is still
        // valid when the button is pressed much later.
        item->BtnBuyPressedCallback = [self, i] {
            if (BoosterShopLayer* layer = self.Get()) layer->Buy(Offers[i]);
        };
        item->BtnWatchAdsPressedCallback = [self, i] {
            if (BoosterShopLayer* layer = self.Get())
                engine::Forget(layer->WatchAds(Offers[i]), "Shop: booster for an ad");
        };
    }
}

void BoosterShopLayer::Buy(const Offer& offer) {
    if (!_storeManager) return;
    // A balance equal to the price is enough. With 150 gold and a price of 200 nothing is charged,
    // and the player is taken to the gold tab instead.
    if (_storeManager->GetBalance("gold") < offer.cost) {
        if (ShopDialog* shop = GetShopDialog()) shop->SetSelectedTab(ShopDialog::TabType::Gold);
        return;
    }
    // The store takes a payment as a negative addition: the Heart offer adds -600 gold, then hands
    // over 4 boosters.
    _storeManager->AddBalance("gold", -offer.cost);
    if (_shopBoosterManager) _shopBoosterManager->BuyBooster(offer.type, offer.amount);
    // The event name ends in the numeric value of the booster type, so renumbering BoosterType
    // would change the names that analytics receives.
    if (_analyticsManager)
        Orvane::AnalyticsManagerExtensions::LogEvent(
            *_analyticsManager, engine::Format("conv_booster_buy_{0}", static_cast<int>(offer.type)));
}

// The offer is taken by value so that the coroutine keeps its own copy while it waits for the ad.
engine::Task<> BoosterShopLayer::WatchAds(Offer offer) {
    const engine::Ref<BoosterShopLayer> self(*this);
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Shown);
    // The layer may have been destroyed during the ad. self lives in the coroutine frame and can
    // still be tested; members may be touched only after this line.
    if (!self || !watched) co_return;
    if (_analyticsManager)
        Orvane::AnalyticsManagerExtensions::LogEvent(
            *_analyticsManager, engine::Format("conv_booster_ads_{0}", static_cast<int>(offer.type)));
    // Gives the same amount as a purchase with gold, but leaves the balance alone.
    if (_shopBoosterManager) _shopBoosterManager->BuyBooster(offer.type, offer.amount);
}

void GoldShopLayer::DeclareInjections(Orvane::InjectTable<GoldShopLayer>& table) {
    table.Field(&GoldShopLayer::_adsManager, "")
        .Field(&GoldShopLayer::_audioManager, "")
        .Field(&GoldShopLayer::_dialogManager, "")
        .Field(&GoldShopLayer::_storeManager, "");
}

void GoldShopLayer::Fill() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    if (!_storeManager) return;
    if (_items.size() < 5) throw std::out_of_range("The gold shop needs five items");
    const engine::Ref<GoldShopLayer> self(*this);
    for (int i = 0; i < 5; ++i) {
        // Pack ids count from 1 and cards from 0: card 0 sells "gold_pack_1" and card 4
        // "gold_pack_5".
        const std::string id = "gold_pack_" + std::to_string(i + 1);
        GoldShopItem* item = _items[static_cast<std::size_t>(i)].Get();
        if (item == nullptr) continue;
        // Amount and price come from the store's catalogue, not from constants here. A pack
        // without a gain or a cost throws and leaves the cards after it unfilled.
        const int amount = FirstAmount(Orvane::StoreManagerExtensions::GetGains(*_storeManager, id), id, "gain");
        const int cost = FirstAmount(Orvane::StoreManagerExtensions::GetCosts(*_storeManager, id), id, "cost");
        item->SetIconIndex(i);
        item->SetIsFree(false);
        item->SetAmount(amount);
        item->SetCost(engine::Format("{0}", cost));
        // id is copied into the callback, since the loop's string is gone by the time of a press.
        // Purchase returning true ends the matter; false opens the gem tab.
        item->PressedCallback = [self, id] {
            GoldShopLayer* layer = self.Get();
            if (layer == nullptr || !layer->_storeManager) return;
            if (Orvane::StoreManagerExtensions::Purchase(*layer->_storeManager, id)) return;
            if (ShopDialog* shop = layer->GetShopDialog()) shop->SetSelectedTab(ShopDialog::TabType::Gem);
        };
    }
    if (GoldShopItem* free = _watchAdsItems.Get()) {
        free->SetIsFree(true);
        // Reads the gain of the same store item that WatchAds purchases, so the card announces
        // what that item grants.
        free->SetAmount(Orvane::StoreManagerExtensions::GetGain(*_storeManager, "ad_gold_shop", "gold"));
        free->PressedCallback = [self] {
            if (GoldShopLayer* layer = self.Get()) engine::Forget(layer->WatchAds(), "Shop: gold for an ad");
        };
    }
}

engine::Task<> GoldShopLayer::WatchAds() {
    const engine::Ref<GoldShopLayer> self(*this);
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Shown);
    // The reward is granted by purchasing the "ad_gold_shop" item. self is tested first because
    // _storeManager belongs to the layer.
    if (self && watched && _storeManager) Orvane::StoreManagerExtensions::Purchase(*_storeManager, "ad_gold_shop");
}

void GemShopLayer::DeclareInjections(Orvane::InjectTable<GemShopLayer>& table) {
    table.Field(&GemShopLayer::_adsManager, "")
        .Field(&GemShopLayer::_audioManager, "")
        .Field(&GemShopLayer::_dialogManager, "")
        .Field(&GemShopLayer::_storeManager, "");
}

void GemShopLayer::Fill() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    GemShopItem* free = _watchAdsItems.Get();
    // Needs both the card and the store; without either the card keeps the look the template gave
    // it.
    if (free == nullptr || !_storeManager) return;
    free->SetItemName("Free Gem");
    // A gem card ignores an unchanged value, but _isFree starts false, so this call does swap the
    // price layer for the free one.
    free->SetIsFree(true);
    free->SetAmount(Orvane::StoreManagerExtensions::GetGain(*_storeManager, "ad_gem_shop", "gem"));
    const engine::Ref<GemShopLayer> self(*this);
    free->PressedCallback = [self] {
        if (GemShopLayer* layer = self.Get()) engine::Forget(layer->WatchAds(), "Shop: gems for an ad");
    };
}

engine::Task<> GemShopLayer::WatchAds() {
    const engine::Ref<GemShopLayer> self(*this);
    const bool watched = co_await WatchRewardedAd(_adsManager, _dialogManager, NoticeWait::Shown);
    // Same order as for gold: the layer must still exist and the ad must have been watched before
    // the store item is purchased.
    if (self && watched && _storeManager) Orvane::StoreManagerExtensions::Purchase(*_storeManager, "ad_gem_shop");
}

}  // namespace App
