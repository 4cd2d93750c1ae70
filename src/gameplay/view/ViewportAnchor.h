#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class Camera;
}

namespace App {

// Sizes the orthographic camera on its object so that UnitSize() world units fit across one axis
// of the screen, and publishes the visible size and the nine anchor points of the view (corners,
// edge middles, centre) in world coordinates, z 0.
//
// The anchors are computed when the component is created and after each SetUnitSize; a camera
// moved or resized later by other code leaves them stale. The object must carry an
// engine::Camera (added before this component); without one an error is logged and everything
// stays zero.
class ViewportHandler final : public engine::Component {
public:
    enum class Constraint {
        Landscape = 0,  // the width is fixed
        Portrait = 1,   // the height is fixed
    };

    explicit ViewportHandler(float unitsSize = 1.0f, Constraint constraint = Constraint::Portrait);

    [[nodiscard]] float UnitSize() const noexcept { return _unitsSize; }
    // Stores the size and recomputes.
    void SetUnitSize(float unitsSize);
    [[nodiscard]] Constraint GetConstraint() const noexcept { return _constraint; }
    // Width over height of the camera's target; 1 without a camera.
    [[nodiscard]] float Aspect() const;

    // Sizes the camera, then derives Width, Height and the anchors from the orthographic size the
    // camera kept (a size it refuses leaves its previous one in use).
    void ComputeResolution();

    // Outline colour for a scene view; the game draws nothing with it.
    engine::Color wireColor = engine::Color::White();

    // Visible size in world units and the anchors; the setters only store.
    [[nodiscard]] float Width() const noexcept { return _width; }
    void SetWidth(float value) noexcept { _width = value; }
    [[nodiscard]] float Height() const noexcept { return _height; }
    void SetHeight(float value) noexcept { _height = value; }

    [[nodiscard]] engine::Vector3 BottomLeft() const noexcept { return _bottomLeft; }
    void SetBottomLeft(engine::Vector3 value) noexcept { _bottomLeft = value; }
    [[nodiscard]] engine::Vector3 BottomCenter() const noexcept { return _bottomCenter; }
    void SetBottomCenter(engine::Vector3 value) noexcept { _bottomCenter = value; }
    [[nodiscard]] engine::Vector3 BottomRight() const noexcept { return _bottomRight; }
    void SetBottomRight(engine::Vector3 value) noexcept { _bottomRight = value; }
    [[nodiscard]] engine::Vector3 MiddleLeft() const noexcept { return _middleLeft; }
    void SetMiddleLeft(engine::Vector3 value) noexcept { _middleLeft = value; }
    [[nodiscard]] engine::Vector3 MiddleCenter() const noexcept { return _middleCenter; }
    void SetMiddleCenter(engine::Vector3 value) noexcept { _middleCenter = value; }
    [[nodiscard]] engine::Vector3 MiddleRight() const noexcept { return _middleRight; }
    void SetMiddleRight(engine::Vector3 value) noexcept { _middleRight = value; }
    [[nodiscard]] engine::Vector3 TopLeft() const noexcept { return _topLeft; }
    void SetTopLeft(engine::Vector3 value) noexcept { _topLeft = value; }
    [[nodiscard]] engine::Vector3 TopCenter() const noexcept { return _topCenter; }
    void SetTopCenter(engine::Vector3 value) noexcept { _topCenter = value; }
    [[nodiscard]] engine::Vector3 TopRight() const noexcept { return _topRight; }
    void SetTopRight(engine::Vector3 value) noexcept { _topRight = value; }

protected:
    void Awake() override;

private:
    float _unitsSize;
    Constraint _constraint;
    // The camera on the same object; it lives as long as this component.
    engine::Camera* _camera = nullptr;
    float _width = 0.0f;
    float _height = 0.0f;
    engine::Vector3 _bottomLeft{}, _bottomCenter{}, _bottomRight{};
    engine::Vector3 _middleLeft{}, _middleCenter{}, _middleRight{};
    engine::Vector3 _topLeft{}, _topCenter{}, _topRight{};
};

}  // namespace App
