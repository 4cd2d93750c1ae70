#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class UIText;
}  // namespace engine

namespace Orvane {

class ILevel;

// Shows one level: its number, an open or a closed layer, and a button that is pressable only
// while the level is open. No model shows the closed layer and no number.
class LevelButton final : public engine::Component {
public:
    // Set by the template: the layers, the number label and the button; any may be left empty.
    void SetParts(engine::GameObject* unlockedLayer, engine::GameObject* lockedLayer, engine::UIText* levelText,
                  engine::Button* button);

    [[nodiscard]] const std::shared_ptr<ILevel>& Model() const noexcept { return _model; }
    // Setting another level shows it (once the component is created); the same one does nothing.
    void SetModel(std::shared_ptr<ILevel> model);

    // Called on a click while a model is set and its level is open.
    [[nodiscard]] const std::function<void()>& PressedCallback() const noexcept { return _pressedCallback; }
    void SetPressedCallback(std::function<void()> callback) { _pressedCallback = std::move(callback); }

protected:
    void Awake() override;

private:
    void UpdateView();
    void OnClicked();

    engine::Ref<engine::GameObject> _unlockedLayer;
    engine::Ref<engine::GameObject> _lockedLayer;
    engine::Ref<engine::UIText> _levelText;
    engine::Ref<engine::Button> _button;
    bool _initialized = false;
    std::shared_ptr<ILevel> _model;
    std::function<void()> _pressedCallback;
};

}  // namespace Orvane
