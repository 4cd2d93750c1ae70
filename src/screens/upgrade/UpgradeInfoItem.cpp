/*
 * Turns an upgrade id into an icon and a line of text. The id selects the type through
 * RefreshInfo, and RefreshText combines that type with the amount and the next-level flag.
 */
#include "screens/upgrade/UpgradeInfoItem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace App {

void UpgradeInfoItem::SetParts(engine::Image* icon, engine::UIText* infoText) {
    _icon = icon;
    _infoText = infoText;
}

// A valid id and its icon entry must be set by now, because RefreshInfo throws without them.
void UpgradeInfoItem::Awake() { RefreshInfo(); }

void UpgradeInfoItem::SetItemId(std::string id) {
    _itemId = std::move(id);
    RefreshInfo();
}

void UpgradeInfoItem::SetAmount(std::int32_t amount) {
    _amount = amount;
    RefreshText();
}

void UpgradeInfoItem::SetIsNextLevel(bool isNextLevel) {
    _isNextLevel = isNextLevel;
    RefreshText();
}

// Changes the type and the icon but not the text; a new type shows in the text at the next
// SetAmount or SetIsNextLevel.
void UpgradeInfoItem::RefreshInfo() {
    if (_itemId == "upgrade_hp_char_01") {
        _type = Type::Heart;
    } else if (_itemId == "upgrade_damage_char_01") {
        _type = Type::Damage;
    } else if (_itemId == "upgrade_speed_char_01") {
        _type = Type::Speed;
    } else {
        throw std::out_of_range("UpgradeInfoItem shows no upgrade '" + _itemId + "'");
    }
    const auto entry = std::find_if(_typeAndInfos.begin(), _typeAndInfos.end(),
                                    [this](const TypeAndInfo& info) { return info.type == _type; });
    if (entry == _typeAndInfos.end()) {
        throw std::out_of_range("UpgradeInfoItem has no icon for '" + _itemId + "'");
    }
    if (auto* icon = _icon.Get()) icon->SetSprite(entry->icon);
}

void UpgradeInfoItem::RefreshText() {
    // Both tables are indexed by the value of Type, so their order must follow the enum: a Damage
    // row with amount 12 reads "Attack: 12". A new type needs an entry in each.
    static constexpr const char* Plain[] = {"Health: {0}", "Attack: {0}", "Speed: {0}"};
    static constexpr const char* Next[] = {"Health: <color=green>{0}</color>", "Attack: <color=green>{0}</color>",
                                           "Speed: <color=green>{0}</color>"};
    const auto index = static_cast<std::size_t>(_type);
    if (auto* text = _infoText.Get()) text->SetText(engine::Format(_isNextLevel ? Next[index] : Plain[index], _amount));
}

}  // namespace App
