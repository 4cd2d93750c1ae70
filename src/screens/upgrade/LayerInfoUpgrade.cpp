/*
 * Fills the hero's stat rows from a level and the tuning asset. SetLevel and Awake both go through
 * Fill, so the asset must be set before either runs.
 */
#include "screens/upgrade/LayerInfoUpgrade.h"

#include <stdexcept>

#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/contracts/UpgradeManagerHelper.h"
#include "platform/core/Format.h"
#include "platform/ui/UIText.h"
#include "screens/upgrade/UpgradeInfoItem.h"

namespace App {

void LayerInfoUpgrade::SetParts(std::vector<engine::Ref<UpgradeInfoItem>> infoItems, engine::UIText* levelText) {
    _infoItems = std::move(infoItems);
    _levelText = levelText;
}

void LayerInfoUpgrade::SetLevel(std::int32_t level) {
    _level = level;
    Fill();
    // Levels count from 0 inside and from 1 on screen: level 0 reads "Level 1".
    if (auto* text = _levelText.Get()) text->SetText(engine::Format("Level {0}", _level + 1));
}

void LayerInfoUpgrade::Fill() {
    if (!_configManager) throw std::logic_error("LayerInfoUpgrade has no tuning asset; set it in the template");
    const auto& base = _configManager->BaseBoosters();
    if (_infoItems.size() > 1) {
        if (auto* health = _infoItems[1].Get()) {
            // The id goes first because it selects the row's wording, which SetAmount then uses to
            // write the text. With a base of 100 and a level value of 20, the row shows 120.
            health->SetItemId("upgrade_hp_char_01");
            health->SetAmount(base.At(BoosterType::Heart) +
                              UpgradeManagerHelper::ValueAtLevel(_level, _configManager->UpgradeHpGains()));
        }
    }
    if (!_infoItems.empty()) {
        if (auto* attack = _infoItems[0].Get()) {
            attack->SetItemId("upgrade_damage_char_01");
            attack->SetAmount(base.At(BoosterType::Damage) +
                              UpgradeManagerHelper::ValueAtLevel(_level, _configManager->UpgradeAttackGains()));
        }
    }
    // Done for each row present, including rows past the first two.
    for (const auto& row : _infoItems) {
        if (auto* item = row.Get()) item->SetIsNextLevel(_isNextLevel);
    }
}

}  // namespace App
