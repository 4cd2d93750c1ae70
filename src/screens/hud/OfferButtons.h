/*
 * Declares the two offer buttons and the types they can show. The template's builder hands over
 * the layers and labels, the owning screen sets the values and the Pressed callback, and the
 * button turns these into visible layers. The layers are held as Refs, which are checked before
 * use, so a part that was not set is skipped.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

namespace Orvane {
class IAudioManager;
class ILogManager;
}  // namespace Orvane

namespace App {

// The values index the layer and amount text lists, so they must stay consecutive from 0 and in
// the order in which the builder fills those lists.
enum class IntroHelperType : std::int32_t {
    HeartByGold = 0,
    HeartByWatchAd = 1,
    BombSpeedAttack = 2,
    ShieldByWatchAd = 3
};
// Also an index into the layer list: Clock90s shows layer 0.
enum class MidHelperType : std::int32_t { Clock90s = 0 };

// A pre-level offer: one layer per offer type, bought for gold (cost above 0) or for an ad.
class IntroHelperButton final : public engine::Component {
public:
    // Set by the template's builder: one layer and one amount text per IntroHelperType.
    void SetLayers(std::vector<engine::Ref<engine::RectTransform>> layers) { _layers = std::move(layers); }
    // Two pairs, each with one layer shown at a time: enabled or disabled by IsPurchasable, ad or
    // cost by whether the cost is 0.
    void SetStateLayers(engine::RectTransform& enabled, engine::RectTransform& disabled, engine::RectTransform& ad,
                        engine::RectTransform& cost) {
        _enabledLayer = enabled;
        _disabledLayer = disabled;
        _adLayer = ad;
        _costLayer = cost;
    }
    void SetCostText(engine::UIText& label) { _costText = label; }
    void SetAmountTexts(std::vector<engine::Ref<engine::UIText>> labels) { _amountText = std::move(labels); }

    [[nodiscard]] bool IsPurchasable() const noexcept { return _purchasable; }
    // Swaps the enabled and disabled layers; OnPressed does not consult this flag.
    void SetIsPurchasable(bool value);
    [[nodiscard]] IntroHelperType Type() const noexcept { return _type; }
    void SetType(IntroHelperType value);
    [[nodiscard]] int Cost() const noexcept { return _cost; }
    void SetCost(int value);
    [[nodiscard]] int Amount() const noexcept { return _amount; }
    // Writes to the label of the current type, so call SetType first when both change.
    void SetAmount(int value);

    // Bound to the button.
    void OnPressed();

    // May stay empty; OnPressed checks it before the call.
    std::function<void()> Pressed;

    static void DeclareInjections(Orvane::InjectTable<IntroHelperButton>& table);

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::RectTransform>> _layers;
    engine::Ref<engine::RectTransform> _enabledLayer;
    engine::Ref<engine::RectTransform> _disabledLayer;
    engine::Ref<engine::RectTransform> _adLayer;
    engine::Ref<engine::RectTransform> _costLayer;
    engine::Ref<engine::UIText> _costText;
    std::vector<engine::Ref<engine::UIText>> _amountText;
    // Both services are resolved in Awake and are null until then.
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    bool _purchasable = false;
    IntroHelperType _type = IntroHelperType::HeartByGold;
    // 0 stands for an offer paid by watching an ad; other values are shown as a price.
    int _cost = 0;
    int _amount = 0;
};

// A mid-level offer that pulses while it is on screen.
class MidHelperButton final : public engine::Component {
public:
    // Set by the template's builder: one layer per MidHelperType.
    void SetLayers(std::vector<engine::Ref<engine::RectTransform>> layers) { _layers = std::move(layers); }

    [[nodiscard]] MidHelperType Type() const noexcept { return _type; }
    void SetType(MidHelperType value);

    // Bound to the button.
    void OnPressed();

    std::function<void()> Pressed;

    static void DeclareInjections(Orvane::InjectTable<MidHelperButton>& table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::RectTransform>> _layers;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    MidHelperType _type = MidHelperType::Clock90s;
    // The endless pulse, started in Awake and killed in OnDestroy.
    engine::Sequence _tween;
};

}  // namespace App
