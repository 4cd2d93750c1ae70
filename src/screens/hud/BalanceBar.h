#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIText.h"

namespace Orvane {
class IAudioManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

// A balance of one store item shown as a number that counts to each new balance over a second.
// The shop and the menu set PlusPressedCallback for the bar's plus button.
class BalanceBar : public engine::Component {
public:
    // Set by the template's builder.
    void SetAmountText(engine::UIText& label) { _amountText = label; }

    [[nodiscard]] std::int32_t Amount() const noexcept { return _amount; }
    void SetAmount(std::int32_t value);

    // Bound to the plus button.
    void OnPlusButtonPressed();

    std::function<void()> PlusPressedCallback = [] {};

    static void DeclareInjections(Orvane::InjectTable<BalanceBar>& table);

protected:
    explicit BalanceBar(std::string itemId) : _itemId(std::move(itemId)) {}

    void Awake() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ShowAmount();
    void OnBalanceChanged(std::int32_t balance);

    std::string _itemId;
    engine::Ref<engine::UIText> _amountText;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;  // injected, unused
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    bool _initialized = false;
    Orvane::ObserverHandle _handle;
    std::int32_t _amount = 0;
    engine::Tween _tween;
};

// The "gold" balance.
class GoldBar final : public BalanceBar {
public:
    GoldBar() : BalanceBar("gold") {}
};

// The "gem" balance.
class GemBar final : public BalanceBar {
public:
    GemBar() : BalanceBar("gem") {}
};

}  // namespace App
