/*
 * Animates one floating text and removes it when done. RegisterTemplate supplies the object to
 * copy, Awake starts the sequence on the copy, and the last step of that sequence destroys the
 * object. OnDestroy stops the sequence if the object goes earlier.
 */
#include "presentation/canvas/PopUp.h"

#include "platform/anim/Tweens.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace Orvane {

// Gives an empty string when the label is unset or destroyed.
std::string PopUp::Content() const {
    const engine::UIText* label = _contentText.Get();
    return label != nullptr ? label->Text() : std::string();
}

void PopUp::SetContent(std::string content) {
    if (engine::UIText* label = _contentText.Get()) label->SetText(std::move(content));
}

void PopUp::Awake() {
    engine::UIText* label = _contentText.Get();
    if (label == nullptr) return;
    // The callback holds a weak reference instead of this, so it does nothing if the object is
    // already gone.
    const engine::Ref<engine::GameObject> self(GetGameObject());
    _tween = engine::Tweens::MakeSequence();
    // Relative, so Rise is added to the starting height: a label at local y 10 ends at 60. The
    // steps run in turn, 0.5 s and 0.5 s.
    _tween.Append(engine::Tweens::LocalMoveY(label->GetTransform(), Rise, RiseDuration).SetRelative())
        .Append(engine::Tweens::Fade(*label, 0.0f, FadeDuration))
        .AppendCallback([self] {
            if (engine::GameObject* object = self.Get()) engine::Destroy(*object);
        });
    _tween.SetLink(GetGameObject());
}

void PopUp::OnDestroy() {
    _tween.Kill();
    _tween = {};
}

}  // namespace Orvane

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/canvas/CanvasConfigs.h"

namespace Orvane {

// Must run before the first pop-up that uses the default path is shown.
void PopUp::RegisterTemplate() {
    engine::Templates::Register(ScriptablePopUpManagerConfig::DefaultPopUp, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        // A little above the centre, so it rises clear of the dialogs' buttons.
        engine::UIText& label = engine::UIBuilder::Label("Content", root.GetTransform(),
                                                         engine::RectDef::At({0.0f, 120.0f}, {1000.0f, 64.0f}), "",
                                                         40.0f, engine::Color::FromBytes(255, 236, 140));
        root.AddComponent<PopUp>().SetContentText(label);
    });
}

}  // namespace Orvane
