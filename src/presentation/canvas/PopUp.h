#pragma once

#include <string>

#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIText.h"

namespace Orvane {

// One floating text. When it is created it starts its one sequence: the label moves up by 50
// units of its parent's space over 0.5 s, then fades to transparent over 0.5 s, then the pop-up's
// object is destroyed. Destroyed earlier (with its canvas), the sequence is stopped.
class PopUp final : public engine::Component {
public:
    static constexpr float Rise = 50.0f;
    static constexpr float RiseDuration = 0.5f;
    static constexpr float FadeDuration = 0.5f;

    // Set by the template's builder, before the copy is created.
    void SetContentText(engine::UIText& label) { _contentText = label; }

    [[nodiscard]] std::string Content() const;
    void SetContent(std::string content);

    [[nodiscard]] const engine::Tween& Animation() const noexcept { return _tween; }

    // Builds the default pop-up template under ScriptablePopUpManagerConfig::DefaultPopUp.
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UIText> _contentText;
    engine::Sequence _tween;
};

}  // namespace Orvane
