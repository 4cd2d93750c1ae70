/*
 * Turns presses and drags into a direction. OnPointerDown places the background for the types that
 * move it and hands over to OnDrag, which measures the pointer from the background's pivot,
 * filters the result into _input, moves the handle and notifies observers. OnPointerUp resets
 * these and reports once more. _input stays unsnapped; snapping is applied when Direction reads
 * it. Awake has to run first, since it finds the canvas and records the position the background
 * returns to.
 */
#include "presentation/widgets/JoystickView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UILayout.h"

namespace Orvane {
namespace {

// The pivot point of an interface object in screen pixels, y up (so it compares with canvas
// units times the scale factor).
bool PivotOnScreen(const engine::RectTransform& rect, engine::Vector2& pivot) {
    const engine::Canvas* canvas = nullptr;
    const auto layout = engine::LayoutOf(rect.GetGameObject(), &canvas);
    if (!layout || canvas == nullptr) return false;
    const float factor = canvas->ScaleFactor();
    const engine::Vector2 local{layout->rect.x + layout->rect.width * rect.Pivot().x,
                                layout->rect.y + layout->rect.height * rect.Pivot().y};
    pivot = layout->ToCanvas(local) * factor;
    return true;
}

// Flips y so that a pointer position compares with PivotOnScreen: on a screen 1000 pixels high, y
// 200 becomes 800.
engine::Vector2 ScreenUp(engine::Vector2 pixels) {
    return {pixels.x, static_cast<float>(engine::Screen::Height()) - pixels.y};
}

}  // namespace

void JoystickView::SetType(JoystickType type) {
    if (type == _type) return;
    _type = type;
    if (_initialized && type == JoystickType::Fixed) {
        if (engine::RectTransform* background = _background.Get()) background->SetAnchoredPosition(_originalPosition);
    }
}

void JoystickView::SetHandleRange(float range) { _handleRange = std::fabs(range); }
void JoystickView::SetDeadZone(float deadZone) { _deadZone = std::fabs(deadZone); }

float JoystickView::Horizontal() const { return _snapX ? Snap(_input.x, true) : _input.x; }
float JoystickView::Vertical() const { return _snapY ? Snap(_input.y, false) : _input.y; }

// With a single axis active, a nonzero value becomes its sign. With both, the angle from straight
// up decides: x is dropped within 22.5 degrees of the vertical and y within 22.5 degrees of the
// horizontal. Input (0.3, 0.9) lies about 18 degrees from up, so x gives 0 and y gives 1.
float JoystickView::Snap(float value, bool horizontal) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (_axis != JoystickAxis::Both) return sign;
    const float length = _input.Length();
    // The angle between the input and straight up, 0 to 180 degrees.
    const float angle =
        length > 0.0f ? std::acos(std::clamp(_input.y / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f : 0.0f;
    if (horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

// A background or handle that is not set passes; the parent checks apply to the parts that are
// there.
std::string JoystickView::Validate() const {
    const engine::RectTransform* background = _background.Get();
    const engine::RectTransform* handle = _handle.Get();
    if (background != nullptr && background->GetTransform().Parent() != &GetTransform())
        return "Background must be children of this";
    if (handle != nullptr && background != nullptr && handle->GetTransform().Parent() != &background->GetTransform())
        return "Handle must be children of background";
    if (_handleRange < 0.0f) return "Handle range must not be negative";
    if (_deadZone < 0.0f) return "Dead zone must not be negative";
    return {};
}

void JoystickView::Awake() {
    _baseRect = GetGameObject().GetComponent<engine::RectTransform>();
    // The walk goes on to the root without stopping at a match, so the outermost canvas wins.
    for (engine::Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        if (auto* canvas = at->GetGameObject().GetComponent<engine::Canvas>()) _canvas = canvas;
    }
    if (!_canvas) engine::Console::Error("The Joystick is not placed inside a canvas");
    engine::RectTransform* background = _background.Get();
    engine::RectTransform* handle = _handle.Get();
    if (background != nullptr) {
        // OnDrag measures from the pivot, so it has to sit in the middle for a centred press to
        // read as zero.
        background->SetPivot({0.5f, 0.5f});
        _originalPosition = background->AnchoredPosition();
        if (_type == JoystickType::Fixed) background->SetAnchoredPosition(_originalPosition);
    }
    if (handle != nullptr) {
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
    _initialized = true;
}

void JoystickView::OnPointerDown(const engine::PointerEventData& data) {
    engine::RectTransform* background = _background.Get();
    engine::RectTransform* base = _baseRect.Get();
    if (_type != JoystickType::Fixed && background != nullptr) {
        engine::Vector2 basePivot;
        engine::Canvas* canvas = _canvas.Get();
        if (base != nullptr && canvas != nullptr && PivotOnScreen(*base, basePivot)) {
            const engine::Vector2 local = (ScreenUp(data.position) - basePivot) / canvas->ScaleFactor();
            const engine::UIRect rect = base->Rect({0.0f, 0.0f, 0.0f, 0.0f});
            const engine::Vector2 size{rect.width, rect.height};
            const engine::Vector2 anchorMax = background->AnchorMax();
            // The anchored position counts from the anchor, while local counts from this object's
            // pivot, so the distance between the two is taken out. With width 400, pivot 0.5,
            // anchorMax 0 and local x 50, the result is 50 - 0 + 200 = 250.
            background->SetAnchoredPosition({local.x - anchorMax.x * size.x + base->Pivot().x * size.x,
                                             local.y - anchorMax.y * size.y + base->Pivot().y * size.y});
        } else {
            background->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    // The press itself already gives a direction and notifies observers, without waiting for the
    // pointer to move.
    OnDrag(data);
}

void JoystickView::OnDrag(const engine::PointerEventData& data) {
    engine::RectTransform* background = _background.Get();
    engine::Canvas* canvas = _canvas.Get();
    if (background == nullptr || canvas == nullptr) return;
    engine::Vector2 centre;
    if (!PivotOnScreen(*background, centre)) return;
    const engine::UIRect rect = background->Rect({0.0f, 0.0f, 0.0f, 0.0f});
    const engine::Vector2 radius{rect.width * 0.5f, rect.height * 0.5f};
    const float factor = canvas->ScaleFactor();
    const engine::Vector2 offset = ScreenUp(data.position) - centre;
    // Scaled so that 1 is the background's edge: with radius 100 and factor 2, a pointer 100
    // pixels right of the centre gives 0.5. A background without size gives 0 instead of a
    // division by zero.
    _input = {radius.x > 0.0f ? offset.x / (radius.x * factor) : 0.0f,
              radius.y > 0.0f ? offset.y / (radius.y * factor) : 0.0f};
    // Cleared before the magnitude is taken, so movement along the unused axis counts neither for
    // the dead zone nor for the follow.
    if (_axis == JoystickAxis::Horizontal) _input.y = 0.0f;
    if (_axis == JoystickAxis::Vertical) _input.x = 0.0f;
    const float magnitude = _input.Length();
    const engine::Vector2 normalised = magnitude > 0.00001f ? _input / magnitude : engine::Vector2{0.0f, 0.0f};
    // Uses the magnitude before it is limited to 1, and moves by the excess alone: at radius 100,
    // threshold 1 and magnitude 1.5, the background shifts 50 units towards the pointer.
    if (_type == JoystickType::Dynamic && magnitude > _moveThreshold) {
        const engine::Vector2 move{radius.x * normalised.x * (magnitude - _moveThreshold),
                                   radius.y * normalised.y * (magnitude - _moveThreshold)};
        background->SetAnchoredPosition(background->AnchoredPosition() + move);
    }
    // Values above the dead zone are not rescaled: with a dead zone of 0.2, an input of 0.25 stays
    // 0.25. Beyond 1 the vector is cut to unit length.
    if (magnitude > _deadZone) {
        if (magnitude > 1.0f) _input = normalised;
    } else {
        _input = {0.0f, 0.0f};
    }
    if (engine::RectTransform* handle = _handle.Get()) {
        handle->SetAnchoredPosition({_input.x * radius.x * _handleRange, _input.y * radius.y * _handleRange});
    }
    const engine::Vector2 direction = Direction();
    DispatchEvent([direction](const JoystickObserver& o) {
        if (o.OnDirectionChanged) o.OnDirectionChanged(direction);
    });
}

void JoystickView::OnPointerUp(const engine::PointerEventData&) {
    _input = {0.0f, 0.0f};
    if (engine::RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition({0.0f, 0.0f});
    if (engine::RectTransform* background = _background.Get()) background->SetAnchoredPosition(_originalPosition);
    // Snap returns 0 for a zero value before it looks at signs or angles, so a release reports (0,
    // 0) with snapping on as well.
    const engine::Vector2 direction = Direction();
    DispatchEvent([direction](const JoystickObserver& o) {
        if (o.OnDirectionChanged) o.OnDirectionChanged(direction);
    });
}

}  // namespace Orvane
