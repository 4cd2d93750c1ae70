/*
 * Keeps a number label in step with one store item's balance. SetUp, reached from Awake or from an
 * earlier SetAmount, resolves the services, subscribes to the store and takes the current balance
 * at once. Later changes go through OnBalanceChanged, whose tween feeds SetAmount step by step.
 * OnDestroy ends both the subscription and the tween.
 */
#include "screens/hud/BalanceBar.h"

#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreObservers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "presentation/audio/IAudioManager.h"

namespace App {

void BalanceBar::DeclareInjections(Orvane::InjectTable<BalanceBar>& table) {
    table.Field(&BalanceBar::_audioManager, "").Field(&BalanceBar::_storeManager, "");
}

void BalanceBar::SetUp() {
    if (_initialized) return;
    // Set before the SetAmount call below, which calls SetUp again; the flag ends that recursion
    // and prevents a second subscription.
    _initialized = true;
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    if (!_storeManager) return;
    const engine::Ref<BalanceBar> self(*this);
    Orvane::StoreManagerObserver observer;
    observer.OnItemBalanceChanged = [self](Orvane::IStoreItem& item, std::int32_t balance, std::int32_t) {
        // The observer hears about every item, so other ids are filtered out; the Ref gives null
        // once the bar is gone.
        BalanceBar* bar = self.Get();
        if (bar != nullptr && item.Id() == bar->_itemId) bar->OnBalanceChanged(balance);
    };
    _handle.AddObserver<Orvane::StoreManagerObserver>(*_storeManager, std::move(observer));
    SetAmount(_storeManager->GetBalance(_itemId));
}

void BalanceBar::Awake() {
    SetUp();
    // SetAmount skips an unchanged value, so a balance of 0 would otherwise never be drawn.
    ShowAmount();
}

void BalanceBar::SetAmount(std::int32_t value) {
    SetUp();
    if (value == _amount) return;
    _amount = value;
    ShowAmount();
}

void BalanceBar::ShowAmount() {
    if (engine::UIText* label = _amountText.Get()) label->SetText(engine::Format("{0}", _amount));
}

void BalanceBar::OnBalanceChanged(std::int32_t balance) {
    // Two running counts would both write _amount. The new one starts from the number reached: at
    // 150 on the way from 100 to 200, a balance of 300 counts from 150 to 300.
    _tween.Kill();
    const engine::Ref<BalanceBar> self(*this);
    _tween = engine::Tweens::Int([self] { return self ? self->_amount : 0; },
                                 [self](int value) {
                                     if (BalanceBar* bar = self.Get()) bar->SetAmount(value);
                                 },
                                 balance, 1.0f);
    _tween.SetLink(GetGameObject());
    auto refresh = [self] {
        if (BalanceBar* bar = self.Get()) bar->ShowAmount();
    };
    _tween.OnUpdate(refresh).OnComplete(refresh);
}

void BalanceBar::OnPlusButtonPressed() {
    if (PlusPressedCallback) PlusPressedCallback();
}

void BalanceBar::OnDestroy() {
    _handle.Dispose();
    if (_tween) _tween.Kill();
    _tween = {};
}

}  // namespace App
