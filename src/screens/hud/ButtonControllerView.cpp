/*
 * Redraws a control button from its stored type, count and counter flag. The setters store a value
 * and call Refresh, which updates the icon, label, background and active state together.
 */
#include "screens/hud/ButtonControllerView.h"

#include <cstddef>

#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"

namespace App {

void ButtonControllerView::SetType(ButtonControllerType type) {
    if (type == _type) return;
    _type = type;
    Refresh();
}

void ButtonControllerView::SetCount(int count) {
    _count = count;
    Refresh();
}

void ButtonControllerView::SetIsCounterVisible(bool visible) {
    _counterVisible = visible;
    Refresh();
}

void ButtonControllerView::Refresh() {
    const auto index = static_cast<std::size_t>(_type);
    if (engine::Image* image = _image.Get(); image != nullptr && index < _sprites.size())
        image->SetSprite(_sprites[index]);
    if (engine::UIText* label = _countText.Get()) {
        label->SetEnabled(_counterVisible);
        label->SetText(engine::Format("x{0}", _count));
    }
    RefreshBackground();
    // With the counter on, a count of 0 hides the whole button and a count of 1 brings it back;
    // with the counter off, the active state is left alone.
    if (_counterVisible) GetGameObject().SetActive(_count > 0);
}

void ButtonControllerView::RefreshBackground() {
    // Fire keeps the background it was built with, whatever its count.
    if (_type == ButtonControllerType::Fire) return;
    if (engine::Image* background = _bgImage.Get()) background->SetSprite(_bgImages[_count <= 0 ? 1 : 0]);
}

}  // namespace App
