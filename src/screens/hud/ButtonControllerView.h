#pragma once

#include <array>
#include <vector>

#include "gameplay/contracts/IButtonController.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"

namespace App {

// An in-level control button (fire, shield, grenade, change skin): its icon, an optional stock
// counter "x{n}" and a background that greys out when the stock is empty. A press latches
// IsPressed until the hero's touch input reads and clears it, so several presses between two
// reads make one action.
class ButtonControllerView final : public engine::Component, public IButtonController {
public:
    // Set by the template's builder: one icon per ButtonControllerType, and the backgrounds
    // (index 0 with stock, 1 empty).
    void SetSprites(std::vector<engine::Sprite> sprites) { _sprites = std::move(sprites); }
    void SetImage(engine::Image& image) { _image = image; }
    void SetCountText(engine::UIText& label) { _countText = label; }
    void SetBackground(engine::Image& image, std::array<engine::Sprite, 2> sprites) {
        _bgImage = image;
        _bgImages = std::move(sprites);
    }

    [[nodiscard]] ButtonControllerType Type() const override { return _type; }
    void SetType(ButtonControllerType type);
    [[nodiscard]] int Count() const noexcept { return _count; }
    void SetCount(int count);
    [[nodiscard]] bool IsCounterVisible() const noexcept { return _counterVisible; }
    void SetIsCounterVisible(bool visible);
    [[nodiscard]] bool IsPressed() const override { return _isPressed; }
    void SetIsPressed(bool value) override { _isPressed = value; }

    // Bound to the button.
    void OnPressed() { _isPressed = true; }

protected:
    void Awake() override { Refresh(); }

private:
    void Refresh();
    void RefreshBackground();

    std::vector<engine::Sprite> _sprites;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::UIText> _countText;
    ButtonControllerType _type = ButtonControllerType::Fire;
    engine::Ref<engine::Image> _bgImage;
    std::array<engine::Sprite, 2> _bgImages;
    int _count = 0;
    bool _counterVisible = false;
    bool _isPressed = false;
};

}  // namespace App
