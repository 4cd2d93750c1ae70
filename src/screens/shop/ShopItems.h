#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/services/InjectTable.h"
#include "gameplay/contracts/BoosterType.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace Orvane {
class IAudioManager;
}

namespace App {

// The parts an offer card's template sets.
struct ShopItemParts {
    engine::Image* icon = nullptr;
    engine::UIText* amountText = nullptr;
    engine::UIText* costText = nullptr;
    engine::GameObject* costLayer = nullptr;  // gold and gem items
    engine::GameObject* freeLayer = nullptr;  // gold and gem items
    engine::UIText* description = nullptr;    // booster items
};

// A booster offer: its icon by type, "+{n}" (shown above 1), the gold price and a description,
// bought for gold or for a rewarded ad.
class BoosterShopItem final : public engine::Component {
public:
    struct IconInfo {
        BoosterType type = BoosterType::Fire;
        engine::Sprite icon;
    };

    void SetTemplate(std::vector<IconInfo> icons, const ShopItemParts& parts);

    [[nodiscard]] BoosterType Type() const noexcept { return _type; }
    void SetType(BoosterType type);
    [[nodiscard]] int Amount() const noexcept { return _amount; }
    void SetAmount(int amount);
    [[nodiscard]] const std::string& Cost() const noexcept { return _cost; }
    void SetCost(std::string cost);
    [[nodiscard]] const std::string& Description() const noexcept { return _desc; }
    void SetDescription(std::string description);

    void OnBuyPressed();
    void OnWatchAdsPressed();

    std::function<void()> BtnBuyPressedCallback;
    std::function<void()> BtnWatchAdsPressedCallback;

    static void DeclareInjections(Orvane::InjectTable<BoosterShopItem>& table);

protected:
    void Awake() override;

private:
    void SetUp();
    void ShowIcon();
    void ShowAmount();
    void ShowCost();

    std::vector<IconInfo> _iconSprites;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _amountText;
    engine::Ref<engine::UIText> _costText;
    engine::Ref<engine::UIText> _description;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    bool _initialized = false;
    int _amount = 0;
    std::string _cost;
    std::string _desc;
    BoosterType _type = BoosterType::Fire;
};

// A gold or gem offer card: an icon by index, "x{n}" (empty for 0), a price layer or a free
// layer. The gem card clicks when pressed; the gold card leaves the sound to its action.
class CurrencyShopItem : public engine::Component {
public:
    void SetTemplate(std::vector<engine::Sprite> icons, const ShopItemParts& parts);

    [[nodiscard]] int IconIndex() const noexcept { return _iconIndex; }
    // Clamped to the icon list.
    void SetIconIndex(int index);
    [[nodiscard]] int Amount() const noexcept { return _amount; }
    void SetAmount(int amount);
    [[nodiscard]] const std::string& Cost() const noexcept { return _cost; }
    void SetCost(std::string cost);
    [[nodiscard]] bool IsFree() const noexcept { return _isFree; }
    void SetIsFree(bool free);

    void OnPressed();

    std::function<void()> PressedCallback;

    static void DeclareInjections(Orvane::InjectTable<CurrencyShopItem>& table);

protected:
    explicit CurrencyShopItem(bool clicks, bool freeAlwaysApplied)
        : _clicks(clicks), _freeAlwaysApplied(freeAlwaysApplied) {}

    void Awake() override;

private:
    void SetUp();
    void ShowIcon();
    void ShowAmount();
    void ShowCost();
    void ShowFree();

    bool _clicks;
    bool _freeAlwaysApplied;
    std::vector<engine::Sprite> _iconSprites;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _amountText;
    engine::Ref<engine::UIText> _costText;
    engine::Ref<engine::GameObject> _costLayer;
    engine::Ref<engine::GameObject> _freeLayer;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    bool _initialized = false;
    int _iconIndex = 0;
    int _amount = 0;
    std::string _cost;
    bool _isFree = false;
};

class GoldShopItem final : public CurrencyShopItem {
public:
    GoldShopItem() : CurrencyShopItem(false, true) {}
};

class GemShopItem final : public CurrencyShopItem {
public:
    GemShopItem() : CurrencyShopItem(true, false) {}

    [[nodiscard]] const std::string& ItemName() const noexcept { return _itemName; }
    void SetItemName(std::string name) { _itemName = std::move(name); }

private:
    std::string _itemName;
};

}  // namespace App
