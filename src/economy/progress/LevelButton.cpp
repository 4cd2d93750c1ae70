/*
 * Paints one level view onto the button's parts and forwards its clicks. Awake hooks up the click
 * handler and paints first, so the parts given to SetParts have to be in place by then; afterwards
 * SetModel repaints. The level is read only while painting or on a click, so progress made in
 * between shows at the next repaint.
 */
#include "economy/progress/LevelButton.h"

#include "economy/progress/ILevelManager.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

namespace Orvane {

void LevelButton::SetParts(engine::GameObject* unlockedLayer, engine::GameObject* lockedLayer,
                           engine::UIText* levelText, engine::Button* button) {
    _unlockedLayer = unlockedLayer;
    _lockedLayer = lockedLayer;
    _levelText = levelText;
    _button = button;
}

void LevelButton::SetModel(std::shared_ptr<ILevel> model) {
    // Compares pointers, not indices: a new view of the same level from GetLevel counts as another
    // model and repaints.
    if (model == _model) return;
    _model = std::move(model);
    if (_initialized) UpdateView();
}

void LevelButton::Awake() {
    if (auto* button = _button.Get()) {
        const engine::Ref<LevelButton> self(*this);
        button->AddClickListener([self] {
            if (auto* view = self.Get()) view->OnClicked();
        });
    }
    UpdateView();
    _initialized = true;
}

void LevelButton::UpdateView() {
    if (!_model) {
        if (auto* layer = _unlockedLayer.Get()) layer->SetActive(false);
        if (auto* layer = _lockedLayer.Get()) layer->SetActive(true);
        if (auto* text = _levelText.Get()) text->SetText("");
        return;
    }
    const bool open = _model->IsUnlocked();
    if (auto* button = _button.Get()) button->SetInteractable(open);
    if (auto* layer = _unlockedLayer.Get()) layer->SetActive(open);
    if (auto* layer = _lockedLayer.Get()) layer->SetActive(!open);
    // Index 0 shows as 1.
    if (auto* text = _levelText.Get()) text->SetText(engine::Format("{0}", _model->Index() + 1));
}

void LevelButton::OnClicked() {
    // Asks the level again, as the button's interactable state dates from the last repaint.
    if (_model && _model->IsUnlocked() && _pressedCallback) _pressedCallback();
}

}  // namespace Orvane
