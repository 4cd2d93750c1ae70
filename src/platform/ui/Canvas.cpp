/*
 * Computes canvas scale and size from the screen and keeps the list of enabled canvases. Enabling
 * a canvas registers it with a fresh sequence number and disabling removes it; RootCanvases then
 * filters and sorts that list for drawing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Ref<Canvas>> canvases;  // refs, so a canvas dropped with its scene is never reached
    std::uint64_t nextSequence = 1;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void CanvasScaler::SetReferenceResolution(Vector2 resolution) noexcept {
    // Both components are later divisors, so one bad value refuses the whole pair.
    if (resolution.x > 0.0f && resolution.y > 0.0f) _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) noexcept { _match = std::clamp(match, 0.0f, 1.0f); }

float CanvasScaler::ScaleFactor(PixelSize screen) const noexcept {
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    // With reference 1280 x 720 and match 0.5, a 1280 x 1440 screen gives 0.5 * 1 + 0.5 * 2 = 1.5.
    return (1.0f - _match) * (static_cast<float>(screen.width) / _referenceResolution.x) +
           _match * (static_cast<float>(screen.height) / _referenceResolution.y);
}

float Canvas::ScaleFactor() const noexcept { return ScaleFactor(Screen::Size()); }

float Canvas::ScaleFactor(PixelSize screen) const noexcept {
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    const float factor = scaler != nullptr ? scaler->ScaleFactor(screen) : 1.0f;
    // Size divides by this result, so it must stay above zero.
    return factor > 0.0f ? factor : 1.0f;
}

Vector2 Canvas::Size() const noexcept {
    const PixelSize screen = Screen::Size();
    const float factor = ScaleFactor(screen);
    return {static_cast<float>(screen.width) / factor, static_cast<float>(screen.height) / factor};
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* parent = GetTransform().Parent(); parent != nullptr; parent = parent->Parent()) {
        // Any canvas on an ancestor counts, whether or not it is enabled.
        if (parent->GetGameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

void Canvas::RootCanvases(std::vector<Canvas*>& roots) {
    auto& canvases = State().canvases;
    // Dead refs must go first, because the loop below uses each pointer without a null test.
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return c.Get() == nullptr; });
    roots.clear();
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* canvas = ref.Get();
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->_sequence < b->_sequence;
    });
}

void Canvas::OnEnable() {
    // A new number on every enable puts a re-enabled canvas above others of the same sorting
    // order.
    _sequence = State().nextSequence++;
    State().canvases.emplace_back(*this);
}

void Canvas::OnDisable() {
    Canvas* self = this;
    std::erase_if(State().canvases, [self](const Ref<Canvas>& c) { return c.Get() == self || c.Get() == nullptr; });
}

}  // namespace engine
