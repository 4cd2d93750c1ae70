/*
 * Shows an item's icon and a balance that can count up or down to its new value. _balance is the
 * target and _displayBalance the number on screen. Changes from the model or from SetBalance go
 * through UpdateBalance, which either jumps or starts a tween, and WriteText puts the number into
 * the text. The model's own changes are followed only while auto sync is on.
 */
#include "economy/views/StoreItemBalanceView.h"

#include "economy/views/StoreItemViews.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace Orvane {

void StoreItemBalanceView::SetParts(const Parts& parts) {
    _selectButton = parts.selectButton;
    _icon = parts.icon;
    _balanceText = parts.balanceText;
}

void StoreItemBalanceView::SetConfig(std::shared_ptr<const IItemViewConfig> config) {
    if (config == _config) return;
    _config = std::move(config);
    // Redraw reads the model without a null check, so it must not run before one is set.
    if (TypedModel()) Redraw();
}

void StoreItemBalanceView::SetBalance(std::int32_t balance, bool animating) {
    _balance = balance;
    UpdateBalance(animating);
}

void StoreItemBalanceView::SetFormat(std::string format) {
    _format = std::move(format);
    // Uses the number currently on screen, so a running count goes on undisturbed in the new
    // format.
    WriteText();
}

void StoreItemBalanceView::Initialize() {
    if (auto* button = _selectButton.Get()) {
        const engine::Ref<StoreItemBalanceView> self(*this);
        button->AddClickListener([self] {
            if (auto* view = self.Get()) {
                view->DispatchTyped([](const IStoreItemBalanceViewObserver& o, IStoreItem& item) {
                    if (o.OnSelected) o.OnSelected(item);
                });
            }
        });
    }
}

void StoreItemBalanceView::UpdateModel(const std::shared_ptr<IStoreItem>& model) {
    // Done before the null check, so that clearing the model also stops updates from the old one.
    // The last icon and text stay on screen.
    _handle.Dispose();
    if (!model) return;
    const engine::Ref<StoreItemBalanceView> self(*this);
    StoreItemObserver observer;
    observer.OnBalanceChanged = [self](std::int32_t balance, std::int32_t) {
        auto* view = self.Get();
        // The flag is read at each change, so switching auto sync takes effect without registering
        // again.
        if (view == nullptr || !view->_isAutoSyncBalance) return;
        view->_balance = balance;
        view->UpdateBalance(true);
    };
    _handle.AddObserver<StoreItemObserver>(*model, std::move(observer));
    Redraw();
}

void StoreItemBalanceView::OnDestroy() {
    _handle.Dispose();
    // Stops the count together with the view, so no further steps are run for it.
    if (_tween) _tween.Kill();
}

void StoreItemBalanceView::Redraw() {
    const auto& model = TypedModel();
    // The index belongs to the previous model and also selects the text format, so it is cleared
    // first. With a view configuration it stays empty, and legacy formats are not used.
    _configLegacy.reset();
    if (_config) {
        Internal::ShowIcon(_icon.Get(), &_config->FindIcon(model->Id()));
    } else {
        for (std::size_t i = 0; i < _configs.size(); ++i) {
            if (_configs[i].item && _configs[i].item->Id() == model->Id()) {
                _configLegacy = i;
                break;
            }
        }
        Internal::ShowIcon(_icon.Get(), _configLegacy ? &_configs[*_configLegacy].sprite : nullptr);
    }
    if (_isAutoSyncBalance) {
        _balance = model->Balance();
        // A newly drawn model jumps to its balance instead of counting from the previous item's
        // number.
        UpdateBalance(false);
    }
}

void StoreItemBalanceView::UpdateBalance(bool animating) {
    // The next count starts from the number on screen. If a count from 100 to 150 is at 120 when
    // the balance becomes 80, it stops at 120 and runs from there down to 80.
    if (_tween) _tween.Kill();  // where it stands, not at its end
    if (animating && _animationDuration > 0.0f) {
        const engine::Ref<StoreItemBalanceView> self(*this);
        _tween = engine::Tweens::Float([self] { return self ? self->_displayBalance : 0.0f; },
                                       [self](float value) {
                                           if (auto* view = self.Get()) {
                                               view->_displayBalance = value;
                                               view->WriteText();
                                           }
                                       },
                                       static_cast<float>(_balance), _animationDuration);
        return;
    }
    // Reached when no animation is asked for or the duration is zero or less.
    _displayBalance = static_cast<float>(_balance);
    WriteText();
}

void StoreItemBalanceView::WriteText() {
    auto* text = _balanceText.Get();
    if (text == nullptr) return;
    // The view's own format wins over the legacy entry's, and this default is used when both are
    // empty.
    std::string format = "{0:0}";
    if (!_format.empty()) {
        format = _format;
    } else if (_configLegacy && !_configs[*_configLegacy].balanceFormat.empty()) {
        format = _configs[*_configLegacy].balanceFormat;
    }
    text->SetText(engine::Format(format, _displayBalance));
}

}  // namespace Orvane
