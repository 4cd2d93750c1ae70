/*
 * Draws six hero values and an upgrade progress bar. Each setter stores its number and redraws
 * from the stored state.
 */
#include "screens/hud/StatsLayer.h"

#include <algorithm>

#include "platform/core/Format.h"

namespace App {

void StatsLayer::Awake() {
    // The bound must match the number of Stat values.
    for (int i = 0; i < 6; ++i) Show(static_cast<Stat>(i));
}

void StatsLayer::Set(Stat stat, int value) {
    _values[static_cast<int>(stat)] = value;
    Show(stat);
}

void StatsLayer::Show(Stat stat) {
    if (engine::UIText* label = _texts[static_cast<int>(stat)].Get())
        label->SetText(engine::Format("x{0}", Value(stat)));
}

void UpgradePieceBar::SetAmountPiece(int value) {
    _amountPiece = value;
    Refresh();
}

void UpgradePieceBar::SetAmountPieceNeedToUpgrade(int value) {
    _amountPieceNeedToUpgrade = value;
    Refresh();
}

void UpgradePieceBar::Refresh() {
    // Avoids a division by zero; the text and bar keep their last look.
    if (_amountPieceNeedToUpgrade == 0) return;
    if (engine::UIText* label = _progressText.Get())
        label->SetText(engine::Format("{0}/{1}", _amountPiece, _amountPieceNeedToUpgrade));
    // The casts keep the fraction: 3 of 12 fills 0.25, where integer division gives 0. 15 of 12 is
    // clamped to 1.
    if (engine::Image* bar = _sliderBar.Get())
        bar->SetFillAmount(
            std::clamp(static_cast<float>(_amountPiece) / static_cast<float>(_amountPieceNeedToUpgrade), 0.0f, 1.0f));
}

}  // namespace App
