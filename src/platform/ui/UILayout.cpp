/*
 * Resolves rectangles from the canvas down and converts between canvas units and screen pixels.
 * RootLayout divides the screen by the canvas's scale factor, ChildLayout takes one step down the
 * tree, and LayoutOf repeats that step along an object's whole chain of parents. ToPixels and
 * PixelsToCanvas multiply and divide by the same factor, which must not be zero, and flip the y
 * axis.
 */
#include "platform/ui/UILayout.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace engine {

UILayout RootLayout(const Canvas& canvas, PixelSize screen) {
    const float factor = canvas.ScaleFactor(screen);
    UILayout layout;
    layout.rect = {0.0f, 0.0f, static_cast<float>(screen.width) / factor, static_cast<float>(screen.height) / factor};
    return layout;
}

UILayout ChildLayout(const UILayout& parent, const GameObject& child) {
    UILayout layout;
    const RectTransform* rectTransform = child.GetComponent<RectTransform>();
    layout.rect = rectTransform != nullptr ? rectTransform->Rect(parent.rect) : parent.rect;
    const Vector2 pivot = rectTransform != nullptr ? rectTransform->Pivot() : Vector2{0.5f, 0.5f};
    const Vector2 pivotPoint{layout.rect.x + layout.rect.width * pivot.x, layout.rect.y + layout.rect.height * pivot.y};
    const Transform& transform = child.GetTransform();
    const Vector3 scale = transform.LocalScale();
    const Vector3 move = transform.LocalPosition();
    // local -> parent: (p - pivot) * scale + pivot + move; then the parent's map.
    const Vector2 localOffset{pivotPoint.x * (1.0f - scale.x) + move.x, pivotPoint.y * (1.0f - scale.y) + move.y};
    layout.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    // With pivot point 50, scale 2 and move 10, the local offset is 50 * (1 - 2) + 10 = -40, so
    // the pivot lands at 50 * 2 - 40 = 60. The parent's scale applies to that offset too, because
    // it is in the parent's units.
    layout.offset = {parent.scale.x * localOffset.x + parent.offset.x,
                     parent.scale.y * localOffset.y + parent.offset.y};
    return layout;
}

std::optional<UILayout> LayoutOf(const GameObject& object, const Canvas** canvas) {
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const GameObject* at = &object; at != nullptr;
         at = at->GetTransform().Parent() != nullptr ? &at->GetTransform().Parent()->GetGameObject() : nullptr) {
        const Canvas* found = at->GetComponent<Canvas>();
        // A canvas that is not a root is an ordinary link in the chain.
        if (found != nullptr && found->IsRootCanvas()) {
            root = found;
            break;
        }
        chain.push_back(at);
    }
    if (canvas != nullptr) *canvas = root;
    if (root == nullptr) return std::nullopt;
    UILayout layout = RootLayout(*root, Screen::Size());
    // The chain was gathered from the object upwards, but each layout needs its parent's first.
    // For the root canvas's own object it is empty and the root layout is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = ChildLayout(layout, **it);
    return layout;
}

PixelBox ToPixels(const UILayout& layout, float scaleFactor, PixelSize screen) {
    // A negative scale swaps the corners, so they are sorted below to keep width and height from
    // going negative.
    const Vector2 low = layout.ToCanvas(layout.rect.Min());
    const Vector2 high = layout.ToCanvas(layout.rect.Max());
    const float left = std::min(low.x, high.x) * scaleFactor;
    const float right = std::max(low.x, high.x) * scaleFactor;
    const float bottom = std::min(low.y, high.y) * scaleFactor;
    const float top = std::max(low.y, high.y) * scaleFactor;
    const float height = static_cast<float>(screen.height);
    return {left, height - top, right - left, top - bottom};
}

Vector2 PixelsToCanvas(Vector2 pixels, float scaleFactor, PixelSize screen) {
    return {pixels.x / scaleFactor, (static_cast<float>(screen.height) - pixels.y) / scaleFactor};
}

}  // namespace engine
