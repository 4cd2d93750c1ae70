/*
 * Holds the values of one ranking row and writes each to its text as soon as it is set. The
 * setters store first and skip a missing text; Awake replays the stored values, so those set
 * before the texts were attached still appear.
 */
#include "screens/pvp/PlayerRankItem.h"

#include "platform/core/Format.h"
#include "platform/ui/UIText.h"

namespace App {

void PlayerRankItem::SetParts(engine::UIText* rankText, engine::UIText* nameText, engine::UIText* cupText) {
    _rankText = rankText;
    _nameText = nameText;
    _cupText = cupText;
}

void PlayerRankItem::Awake() {
    SetColor(_color);
    SetRank(_rank);
    // The by-value parameter copies _name before it is moved back, so nothing is lost.
    SetName(_name);
    SetCup(_cup);
}

void PlayerRankItem::SetColor(engine::Color color) {
    _color = color;
    if (auto* text = _nameText.Get()) text->SetColor(color);
}

void PlayerRankItem::SetRank(std::int32_t rank) {
    _rank = rank;
    if (auto* text = _rankText.Get()) text->SetText(engine::Format("{0}", rank));
}

void PlayerRankItem::SetName(std::optional<std::string> name) {
    _name = std::move(name);
    if (auto* text = _nameText.Get()) text->SetText(_name.value_or(std::string()));
}

void PlayerRankItem::SetCup(std::int32_t cup) {
    _cup = cup;
    if (auto* text = _cupText.Get()) text->SetText(engine::Format("X{0}", cup));
}

}  // namespace App
