#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/Tween.h"
#include "platform/core/Vector.h"
#include "platform/scene/Component.h"

namespace engine {

// A press animation loaded as a resource: the object's scale is multiplied by PressedScale while
// pressed and returns on release, each change taking Duration seconds of real-time feel (scaled
// game time).
struct AnimatorController {
    Vector3 pressedScale{1.1f, 1.1f, 1.0f};
    float duration = 0.08f;
};

// Registry of animator controllers by resource path ("OV/Animations/Button/button_zoom_in").
class AnimatorControllers {
public:
    // Registering a path again replaces its controller.
    static void Register(std::string path, AnimatorController controller);
    // nullptr when nothing is registered under the path.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static void Clear();
};

// Plays a controller on its object's scale; a Button whose transition is Animation drives it.
class Animator final : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller) { _controller = std::move(controller); }
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const noexcept { return _controller; }

    // Tweens the scale towards pressed or back to the scale the object had when first pressed.
    void SetPressed(bool pressed);
    [[nodiscard]] bool Pressed() const noexcept { return _pressed; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<const AnimatorController> _controller;
    Tween _tween;
    Vector3 _restScale{1.0f, 1.0f, 1.0f};
    bool _hasRestScale = false;
    bool _pressed = false;
};

}  // namespace engine
