/*
 * Runs two kinds of offer button. Their setters store a value and switch layers or texts to match,
 * while Awake resolves the services and brings the button to its starting look. A press is logged,
 * plays the click sound and is then handed to the owner's Pressed callback.
 */
#include "screens/hud/OfferButtons.h"

#include <cstddef>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"

namespace App {
namespace {

void Show(const engine::Ref<engine::RectTransform>& layer, bool shown) {
    if (engine::RectTransform* rect = layer.Get()) rect->GetGameObject().SetActive(shown);
}

// Activates the layer at index and deactivates the others; an index past the end hides them all.
void ShowOnly(const std::vector<engine::Ref<engine::RectTransform>>& layers, std::size_t index) {
    for (std::size_t i = 0; i < layers.size(); ++i) Show(layers[i], i == index);
}

}  // namespace

void IntroHelperButton::DeclareInjections(Orvane::InjectTable<IntroHelperButton>& table) {
    table.Field(&IntroHelperButton::_audioManager, "").Field(&IntroHelperButton::_logManager, "");
}

void IntroHelperButton::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    // Runs the stored values, defaults included, through the setters so that the layers and texts
    // match them. The type goes before the amount, because SetAmount writes to the label of the
    // current type.
    SetIsPurchasable(_purchasable);
    SetType(_type);
    SetCost(_cost);
    SetAmount(_amount);
}

void IntroHelperButton::SetIsPurchasable(bool value) {
    _purchasable = value;
    Show(_enabledLayer, value);
    Show(_disabledLayer, !value);
}

void IntroHelperButton::SetType(IntroHelperType value) {
    _type = value;
    ShowOnly(_layers, static_cast<std::size_t>(value));
}

void IntroHelperButton::SetCost(int value) {
    _cost = value;
    Show(_adLayer, value == 0);
    Show(_costLayer, value != 0);
    // The ad layer shows no price, so the cost text keeps its old content while hidden. A cost of
    // 50 shows the cost layer with "50".
    if (value == 0) return;
    if (engine::UIText* label = _costText.Get()) label->SetText(engine::Format("{0}", value));
}

void IntroHelperButton::SetAmount(int value) {
    _amount = value;
    const auto index = static_cast<std::size_t>(_type);
    // Guards against a label list that is empty or shorter than the list of types; the amount is
    // still stored.
    if (index >= _amountText.size()) return;
    if (engine::UIText* label = _amountText[index].Get()) label->SetText(engine::Format("X{0}", value));
}

void IntroHelperButton::OnPressed() {
    if (_logManager) _logManager->Log();
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::Click);
    if (Pressed) Pressed();
}

void MidHelperButton::DeclareInjections(Orvane::InjectTable<MidHelperButton>& table) {
    table.Field(&MidHelperButton::_audioManager, "").Field(&MidHelperButton::_logManager, "");
}

void MidHelperButton::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    engine::Transform& transform = GetTransform();
    // One pulse grows to 1.1 and shrinks back to 1.0 in 0.35 seconds each, 0.7 in all. It repeats
    // without end (-1), so the link to the game object and OnDestroy are what stop it.
    _tween = engine::Tweens::MakeSequence();
    _tween.Append(engine::Tweens::Scale(transform, {1.1f, 1.1f, 1.0f}, 0.35f))
        .Append(engine::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, 0.35f))
        .SetEase(engine::Ease::OutSine)
        .SetLoops(-1)
        .SetLink(GetGameObject());
}

void MidHelperButton::SetType(MidHelperType value) {
    _type = value;
    ShowOnly(_layers, static_cast<std::size_t>(value));
}

void MidHelperButton::OnPressed() {
    if (_logManager) _logManager->Log();
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::Click);
    if (Pressed) Pressed();
}

void MidHelperButton::OnDestroy() { _tween.Kill(); }

}  // namespace App
