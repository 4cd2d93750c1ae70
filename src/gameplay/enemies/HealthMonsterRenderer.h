#pragma once

#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"

namespace engine {
class TextLabel;
}

namespace App {

// The heart counter over an enemy tank: pops in with the hit points left after a hit, holds,
// and pops out; hidden when the tank is unhurt or has none left.
class HealthMonsterRenderer final : public engine::Component {
public:
    static constexpr float PopInSeconds = 0.25f;
    static constexpr float HoldSeconds = 1.5f;
    static constexpr float PopOutSeconds = 0.25f;

    // Template value: the label, on this component's object.
    void SetLabel(engine::TextLabel* label) { _txtHeart = label; }

    [[nodiscard]] int Heart() const { return _heart; }
    // A different value is shown; the counter pops in only when hit points were lost and some
    // are left, otherwise it is hidden.
    void SetHeart(int value);
    void UpdateHeart();
    void Show(bool enable);
    void AnimHeart();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TextLabel* _txtHeart = nullptr;
    int _heart = 0;
    engine::Sequence _sequence;
};

}  // namespace App
