/*
 * Declares two displays that keep plain integers and mirror them into UI parts. StatsLayer routes
 * its named accessors through one pair of arrays indexed by Stat, while UpgradePieceBar combines
 * two numbers into one text and one fill. In both, a value can be stored before the label exists.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace App {

// Six hero values, each shown as "x{n}".
class StatsLayer final : public engine::Component {
public:
    // The values index _texts and _values. A new stat needs both arrays and the loop in Awake
    // enlarged, or it reaches past their end.
    enum class Stat { Health = 0, Damage, Bomb, Fire, Speed, Shield };

    // Set by the template's builder.
    void SetText(Stat stat, engine::UIText& label) { _texts[static_cast<int>(stat)] = label; }

    [[nodiscard]] int Health() const noexcept { return Value(Stat::Health); }
    void SetHealth(int value) { Set(Stat::Health, value); }
    [[nodiscard]] int Damage() const noexcept { return Value(Stat::Damage); }
    void SetDamage(int value) { Set(Stat::Damage, value); }
    [[nodiscard]] int Bomb() const noexcept { return Value(Stat::Bomb); }
    void SetBomb(int value) { Set(Stat::Bomb, value); }
    [[nodiscard]] int Fire() const noexcept { return Value(Stat::Fire); }
    void SetFire(int value) { Set(Stat::Fire, value); }
    [[nodiscard]] int Speed() const noexcept { return Value(Stat::Speed); }
    void SetSpeed(int value) { Set(Stat::Speed, value); }
    [[nodiscard]] int Shield() const noexcept { return Value(Stat::Shield); }
    void SetShield(int value) { Set(Stat::Shield, value); }

protected:
    void Awake() override;

private:
    [[nodiscard]] int Value(Stat stat) const noexcept { return _values[static_cast<int>(stat)]; }
    // Stores first and then shows, since Show reads the value back from the array.
    void Set(Stat stat, int value);
    void Show(Stat stat);

    // An entry whose label was not set is skipped when drawing.
    engine::Ref<engine::UIText> _texts[6];
    int _values[6] = {};
};

// Upgrade pieces collected against those an upgrade needs, as "{n}/{m}" and a filled bar.
class UpgradePieceBar final : public engine::Component {
public:
    // Set by the template's builder.
    void SetSliderBar(engine::Image& image) { _sliderBar = image; }
    void SetProgressText(engine::UIText& label) { _progressText = label; }

    [[nodiscard]] int AmountPiece() const noexcept { return _amountPiece; }
    void SetAmountPiece(int value);
    [[nodiscard]] int AmountPieceNeedToUpgrade() const noexcept { return _amountPieceNeedToUpgrade; }
    // Nothing is drawn until this is nonzero. SetAmountPiece(5) alone only stores the 5; a need of
    // 10 set afterwards shows "5/10" and a half-filled bar.
    void SetAmountPieceNeedToUpgrade(int value);

private:
    void Refresh();

    engine::Ref<engine::Image> _sliderBar;
    engine::Ref<engine::UIText> _progressText;
    int _amountPiece = 0;
    int _amountPieceNeedToUpgrade = 0;
};

}  // namespace App
