/*
 * Shows one upgrade's progress as a bar and briefly displays the gain of its current level.
 * UpdateItem observes an item and passes its state to UpdateDisplay, at once and after each level
 * change. Refreshing the value also starts a timer that hides the text, and a shared counter lets
 * only the latest timer act.
 */
#include "screens/upgrade/UpgradeItemHelper.h"

#include <algorithm>
#include <stdexcept>

#include "economy/IUpgradeManager.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/contracts/UpgradeManagerHelper.h"
#include "platform/core/Format.h"
#include "platform/core/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace App {

void UpgradeItemHelper::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _nameItemText = parts.nameItemText;
    _sliderBar = parts.sliderBar;
    _valueUpgradeText = parts.valueUpgradeText;
}

void UpgradeItemHelper::UpdateItem(std::shared_ptr<Orvane::IUpgradeItem> item) {
    // A null item leaves the row and its current observation as they were.
    if (!item) return;
    // Ends the previous observation first, so changes to the old item no longer redraw this row.
    _handle.Dispose();
    const engine::Ref<UpgradeItemHelper> self(*this);
    Orvane::UpgradeItemObserver observer;
    // The row holds the item only weakly: the upgrade service keeps it alive.
    std::weak_ptr<Orvane::IUpgradeItem> weak = item;
    observer.OnLevelChanged = [self, weak] {
        auto row = self.Get();
        auto live = weak.lock();
        if (row != nullptr && live) row->UpdateDisplay(live.get());
    };
    _handle.AddObserver<Orvane::StoreItemObserver>(
        *item, std::shared_ptr<const Orvane::StoreItemObserver>(
                   std::make_shared<const Orvane::UpgradeItemObserver>(std::move(observer))));
    // The observer reports only later changes, so the present state is drawn here.
    UpdateDisplay(item.get());
}

void UpgradeItemHelper::UpdateDisplay(const Orvane::IUpgradeItem* item) {
    if (item == nullptr) return;
    _maxLevel = item->MaxLevel();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. Level 7 of 5 becomes 5; a maximum of -1 gives 0.
    _curLevel = std::clamp(item->Level(), 0, std::max(_maxLevel, 0));
    RefreshBar();
    // Ids that match no branch below return early, so this call is what updates the label for
    // them, with the previous value.
    RefreshValue();
    const std::string base = item->BaseId();
    if (base == "upgrade_hp_char_01" || base == "upgrade_damage_char_01") {
        if (!_configManager) throw std::logic_error("UpgradeItemHelper has no tuning asset; set it in the template");
        const auto& gains =
            base == "upgrade_hp_char_01" ? _configManager->UpgradeHpGains() : _configManager->UpgradeAttackGains();
        // The gain is the difference between two neighbouring levels: values of 30 at level 3 and
        // 20 at level 2 give 10. At level 0 RefreshValue hides the label, so the result is not
        // seen.
        _valueUpgrade = static_cast<float>(UpgradeManagerHelper::ValueAtLevel(_curLevel, gains) -
                                           UpgradeManagerHelper::ValueAtLevel(_curLevel - 1, gains));
    } else if (base == "upgrade_speed_char_01") {
        _valueUpgrade = 1.0f;
    } else {
        return;
    }
    RefreshValue();
}

void UpgradeItemHelper::SetValueUpgrade(float value) {
    _valueUpgrade = value;
    RefreshValue();
}

void UpgradeItemHelper::SetCurLevel(std::int32_t level) {
    // The limit is the maximum that UpdateDisplay stored, so a level set by hand stays within the
    // item shown.
    _curLevel = std::clamp(level, 0, std::max(_maxLevel, 0));
    RefreshBar();
    RefreshValue();
}

void UpgradeItemHelper::SetType(BoosterType type) {
    _type = type;
    const auto entry = std::find_if(_infoUpgradeItems.begin(), _infoUpgradeItems.end(),
                                    [type](const InfoUpgradeItem& info) { return info.type == type; });
    // Thrown before the icon, bar or name is touched, so these keep their old look.
    if (entry == _infoUpgradeItems.end()) {
        throw std::out_of_range("UpgradeItemHelper has no template entry for booster type " +
                                std::to_string(static_cast<int>(type)));
    }
    if (auto* icon = _icon.Get()) icon->SetSprite(entry->icon);
    if (auto* bar = _sliderBar.Get()) bar->SetSprite(entry->sliderBar);
    if (auto* name = _nameItemText.Get()) {
        name->SetText(entry->name);
        name->SetColor(entry->color);
    }
}

void UpgradeItemHelper::RefreshBar() {
    // A row without levels shows an empty bar rather than dividing by zero.
    const float fill = _maxLevel > 0 ? static_cast<float>(_curLevel) / static_cast<float>(_maxLevel) : 0.0f;
    if (auto* bar = _sliderBar.Get()) bar->SetFillAmount(fill);
}

void UpgradeItemHelper::RefreshValue() {
    auto* text = _valueUpgradeText.Get();
    if (text == nullptr) return;
    text->SetText(engine::Format("+{0}", _valueUpgrade));
    text->GetGameObject().SetActive(_curLevel != 0);
    // UpdateDisplay can refresh twice in a row, say as 4 and 5. Timer 4 then finds 5 and does
    // nothing; timer 5 hides the text.
    const std::uint64_t refresh = ++_refreshes;
    const engine::Ref<UpgradeItemHelper> self(*this);
    // Row and number are passed as parameters, which the coroutine copies into its frame. Captures
    // would be lost with the temporary lambda before the delay ends.
    engine::Forget(
        [](engine::Ref<UpgradeItemHelper> row, std::uint64_t mine) -> engine::Task<> {
            co_await engine::DelayRealtime(ValueVisibleMilliseconds);
            // Gone, or refreshed since: the newer refresh's own timer hides the text.
            if (auto* live = row.Get(); live != nullptr && live->_refreshes == mine) {
                if (auto* label = live->_valueUpgradeText.Get()) label->GetGameObject().SetActive(false);
            }
        }(self, refresh),
        "UpgradeItemHelper hide");
}

}  // namespace App
