/*
 * Turns a size in world units into an orthographic size for the camera, then derives the visible
 * rectangle and its anchor points from what the camera accepted. Awake looks the camera up; it and
 * SetUnitSize both end in ComputeResolution, which does nothing while there is no camera.
 */
#include "gameplay/view/ViewportAnchor.h"

#include "platform/core/Console.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

ViewportHandler::ViewportHandler(float unitsSize, Constraint constraint)
    : _unitsSize(unitsSize), _constraint(constraint) {}

void ViewportHandler::Awake() {
    _camera = GetGameObject().GetComponent<engine::Camera>();
    if (_camera == nullptr) {
        engine::Console::Error("ViewportHandler on \"" + GetGameObject().Name() +
                               "\" needs a Camera on the same object");
        return;
    }
    ComputeResolution();
}

void ViewportHandler::SetUnitSize(float unitsSize) {
    _unitsSize = unitsSize;
    ComputeResolution();
}

float ViewportHandler::Aspect() const { return _camera != nullptr ? _camera->Aspect() : 1.0f; }

void ViewportHandler::ComputeResolution() {
    if (_camera == nullptr) {
        return;
    }
    const float aspect = Aspect();
    // An orthographic size is half the visible height. Portrait fixes the height, so 10 units give
    // 5. Landscape fixes the width, so at aspect 2 the same 10 units give 2.5, a view 5 high and
    // 10 wide.
    const float size = _constraint == Constraint::Landscape ? (1.0f / aspect) * _unitsSize * 0.5f : _unitsSize * 0.5f;
    // The camera refuses sizes that are not positive and finite; everything below follows the
    // size it actually uses.
    _camera->SetOrthographicSize(size);
    _height = 2.0f * _camera->OrthographicSize();
    _width = _height * aspect;

    // The view is centred on the camera's world position, so the edges lie half a size away from
    // it.
    const engine::Vector3 position = _camera->GetTransform().Position();
    const float x = position.x;
    const float y = position.y;
    const float left = x - _width / 2.0f;
    const float right = x + _width / 2.0f;
    const float bottom = y - _height / 2.0f;
    const float top = y + _height / 2.0f;
    _bottomLeft = {left, bottom, 0.0f};
    _bottomCenter = {x, bottom, 0.0f};
    _bottomRight = {right, bottom, 0.0f};
    _middleLeft = {left, y, 0.0f};
    _middleCenter = {x, y, 0.0f};
    _middleRight = {right, y, 0.0f};
    _topLeft = {left, top, 0.0f};
    _topCenter = {x, top, 0.0f};
    _topRight = {right, top, 0.0f};
}

}  // namespace App
