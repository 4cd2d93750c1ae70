/*
 * Keeps shared controllers by path and plays them as scale tweens. Each change of the pressed
 * state replaces the running tween with one that starts from the current scale.
 */
#include "platform/ui/Animator.h"

#include <map>

#include "platform/anim/Tweens.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> registry;
    return registry;
}
}  // namespace

void AnimatorControllers::Register(std::string path, AnimatorController controller) {
    // Animators already holding the former controller keep it alive and unchanged through their
    // shared pointer.
    Registry()[std::move(path)] = std::make_shared<const AnimatorController>(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Load(std::string_view path) {
    auto it = Registry().find(path);
    return it != Registry().end() ? it->second : nullptr;
}

void AnimatorControllers::Clear() { Registry().clear(); }

void Animator::SetPressed(bool pressed) {
    if (_controller == nullptr || pressed == _pressed) return;
    _pressed = pressed;
    Transform& transform = GetTransform();
    // Captured only once: a press during the release tween would otherwise take a half-way scale
    // as the rest scale, and the object would drift. A rest scale of 2 with factor 1.1 targets
    // 2.2.
    if (!_hasRestScale) {
        _restScale = transform.LocalScale();
        _hasRestScale = true;
    }
    // Stops the old tween first, so that two never write the same scale.
    _tween.Kill();
    const Vector3 target =
        pressed ? Vector3{_restScale.x * _controller->pressedScale.x, _restScale.y * _controller->pressedScale.y,
                          _restScale.z * _controller->pressedScale.z}
                : _restScale;
    _tween = Tweens::Scale(transform, target, _controller->duration);
}

void Animator::OnDestroy() { _tween.Kill(); }

}  // namespace engine
