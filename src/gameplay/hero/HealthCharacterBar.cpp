/*
 * Shows a changed heart count as a brief pop-up above the hero. SetHeart passes a new number to
 * the label and lets Show activate the object, which starts the scale animation, or deactivate it.
 */
#include "gameplay/hero/HealthCharacterBar.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

// The stored count starts at 0, so a first call with 0 returns here without touching the label or
// the object.
void HealthCharacterBar::SetHeart(int heart) {
    if (heart == _heart) {
        return;
    }
    _heart = heart;
    if (_txtHeart != nullptr) {
        _txtHeart->SetText(engine::Format("{0}", heart));
    }
    Show(heart > 0);
}

void HealthCharacterBar::Show(bool enable) {
    GetGameObject().SetActive(enable);
    if (enable) {
        AnimHeart();
    }
}

// One run lasts 0.25 + 1.5 + 0.25 = 2 s and ends at scale zero with the object still active. The
// running sequence is killed first, as two would drive the same scale.
void HealthCharacterBar::AnimHeart() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    _sequence.Kill();
    _sequence = engine::Tweens::MakeSequence();
    engine::Tween popIn = engine::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, 0.25f);
    popIn.SetEase(engine::Ease::InSine);
    engine::Tween popOut = engine::Tweens::Scale(transform, {0.0f, 0.0f, 0.0f}, 0.25f);
    popOut.SetEase(engine::Ease::OutSine);
    _sequence.Append(popIn).AppendInterval(1.5f).Append(popOut);
}

void HealthCharacterBar::OnDestroy() { _sequence.Kill(); }

}  // namespace App
