#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/services/InjectTable.h"
#include "gameplay/contracts/BoosterType.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"
#include "screens/shop/ShopDialog.h"
#include "screens/shop/ShopItems.h"

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

class IShopBoosterManager;

// A tab's content: fills its offers the first time it is shown, then only shows and hides.
class FilledShopLayer : public ShopDialog::ShopLayer {
public:
    void SetActive(bool active) override;

protected:
    void OnEnable() override;
    virtual void Fill() = 0;

private:
    bool _initialized = false;
};

// Six fixed booster offers, for gold or for a rewarded ad; bought boosters go to the shop
// booster service, which carries them into story levels.
class BoosterShopLayer final : public FilledShopLayer {
public:
    struct Offer {
        BoosterType type;
        std::string_view description;
        int cost;  // gold
        int amount;
    };
    static constexpr std::array<Offer, 6> Offers = {{
        {BoosterType::Heart, "Extra lives potions", 600, 4},
        {BoosterType::Shield, "Shield", 200, 2},
        {BoosterType::Bomb, "Bomb up", 200, 2},
        {BoosterType::Fire, "Fire up", 200, 2},
        {BoosterType::ThroughBomb, "Bomb pass", 200, 2},
        {BoosterType::ThroughSoftBlock, "Soft block pass", 200, 2},
    }};

    // Set by the template's builder: at least six items.
    void SetItems(std::vector<engine::Ref<BoosterShopItem>> items) { _items = std::move(items); }

    static void DeclareInjections(Orvane::InjectTable<BoosterShopLayer>& table);

protected:
    void Fill() override;

private:
    void Buy(const Offer& offer);
    engine::Task<> WatchAds(Offer offer);

    std::vector<engine::Ref<BoosterShopItem>> _items;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    std::shared_ptr<IShopBoosterManager> _shopBoosterManager;
};

// Five gold packs bought through the store ("gold_pack_1" to "gold_pack_5") and free gold for a
// rewarded ad ("ad_gold_shop"); a failed purchase switches to the gem tab.
class GoldShopLayer final : public FilledShopLayer {
public:
    // Set by the template's builder: at least five pack items and the free one.
    void SetItems(std::vector<engine::Ref<GoldShopItem>> items, GoldShopItem& watchAdsItem) {
        _items = std::move(items);
        _watchAdsItems = watchAdsItem;
    }

    static void DeclareInjections(Orvane::InjectTable<GoldShopLayer>& table);

protected:
    void Fill() override;

private:
    engine::Task<> WatchAds();

    std::vector<engine::Ref<GoldShopItem>> _items;
    engine::Ref<GoldShopItem> _watchAdsItems;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
};

// Free gems for a rewarded ad ("ad_gem_shop").
class GemShopLayer final : public FilledShopLayer {
public:
    void SetItems(GemShopItem& watchAdsItem) { _watchAdsItems = watchAdsItem; }

    static void DeclareInjections(Orvane::InjectTable<GemShopLayer>& table);

protected:
    void Fill() override;

private:
    engine::Task<> WatchAds();

    engine::Ref<GemShopItem> _watchAdsItems;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
};

}  // namespace App
