/*
 * Shows an enemy's remaining hit points as text that pops up after a hit. SetHeart stores the
 * number, writes it to the label and lets Show switch the object on or off; switching on starts a
 * scale sequence, which a later hit replaces.
 */
#include "gameplay/enemies/HealthMonsterRenderer.h"

#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

void HealthMonsterRenderer::Awake() {
    if (_txtHeart == nullptr) {
        _txtHeart = GetGameObject().GetComponent<engine::TextLabel>();
    }
    // The counter may wake only when first shown; the value set before must still show.
    UpdateHeart();
}

void HealthMonsterRenderer::OnDestroy() { _sequence.Kill(); }

void HealthMonsterRenderer::SetHeart(int value) {
    if (value == _heart) {
        return;
    }
    const int old = _heart;
    _heart = value;
    UpdateHeart();
    // Going from 3 to 2 pops the counter in; 2 to 0 hides it, and so does a rise such as 0 to 3.
    Show(value > 0 && value < old);
}

void HealthMonsterRenderer::UpdateHeart() {
    if (_txtHeart != nullptr) {
        _txtHeart->SetText(engine::Format("{0}", _heart));
    }
}

void HealthMonsterRenderer::Show(bool enable) {
    GetGameObject().SetActive(enable);
    if (enable) {
        AnimHeart();
    }
}

void HealthMonsterRenderer::AnimHeart() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    // Two running sequences would both write the scale, so the earlier one has to end first.
    _sequence.Kill();
    _sequence = engine::Tweens::MakeSequence();
    _sequence.Append(engine::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, PopInSeconds).SetEase(engine::Ease::InSine))
        .AppendInterval(HoldSeconds)
        .Append(engine::Tweens::Scale(transform, {0.0f, 0.0f, 0.0f}, PopOutSeconds).SetEase(engine::Ease::OutSine));
}

}  // namespace App
