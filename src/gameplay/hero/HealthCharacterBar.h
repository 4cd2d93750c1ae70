#pragma once

#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"

namespace engine {
class TextLabel;
}

namespace App {

// The heart count over the hero: pops in with the new number, stays 1.5 s and pops out; hidden
// at zero.
class HealthCharacterBar final : public engine::Component {
public:
    // Template value: a label on this object or a child.
    void SetText(engine::TextLabel* label) { _txtHeart = label; }

    [[nodiscard]] int Heart() const { return _heart; }
    // A different value is shown: the counter pops up for a positive one, hides for zero.
    void SetHeart(int heart);
    void Show(bool enable);
    void AnimHeart();

protected:
    void OnDestroy() override;

private:
    engine::TextLabel* _txtHeart = nullptr;
    int _heart = 0;
    engine::Sequence _sequence;
};

}  // namespace App
