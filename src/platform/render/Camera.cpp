/*
 * Keeps the process-wide list of enabled cameras and turns a camera's transform and size into the
 * CameraView that does the coordinate maths. OnEnable appends to the list and OnDisable removes
 * from it, so Main answers the camera that has stayed enabled longest. Each conversion builds a
 * fresh view, so it follows the transform and the target size of that moment.
 */
#include "platform/render/Camera.h"

#include "platform/core/Console.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Enabled cameras in the order they were enabled; Refs so a camera torn down without
// OnDisable (a dropped scene) is never reached.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

void Camera::SetOrthographicSize(float size) {
    // The negated comparison refuses NaN along with zero and negatives; isfinite then refuses
    // infinity.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Console::Warning("Camera: orthographic size must be positive, not " + std::to_string(size));
        return;
    }
    _orthographicSize = size;
}

float Camera::Aspect() const {
    const PixelSize target = RenderSystem::TargetSize();
    return target.height > 0 ? static_cast<float>(target.width) / target.height : 1.0f;
}

CameraView Camera::View(PixelSize target) const {
    const Vector3 position = GetTransform().Position();
    return CameraView{{position.x, position.y}, _orthographicSize, target};
}

CameraView Camera::View() const { return View(RenderSystem::TargetSize()); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 screen = View().WorldToScreen({world.x, world.y});
    return {screen.x, screen.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 world = View().ScreenToWorld({screen.x, screen.y});
    return {world.x, world.y, screen.z};
}

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    // Purged before front() is read, so a dead Ref at the head cannot hide a live camera behind
    // it.
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera.Get() == nullptr; });
    return cameras.empty() ? nullptr : cameras.front().Get();
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // Enabling twice keeps the earlier place, so it cannot change which camera is main.
    if (std::find(cameras.begin(), cameras.end(), Ref<Camera>(this)) == cameras.end()) cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    std::erase(cameras, Ref<Camera>(this));
}

}  // namespace engine
