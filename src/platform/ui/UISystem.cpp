/*
 * Connects interface trees to the frame: Attach registers Route for pointer events and Draw as the
 * overlay pass, and the returned attachment undoes this when it is reset or destroyed. Draw paints
 * root canvases in list order, parents before children, while raycasts walk the same trees
 * backwards, so the graphic painted last is hit first. Route keeps one entry per pointer from its
 * down to its up and sends events to the handler found by climbing from the hit object. Pointers,
 * canvas lists and the last draw's counts live in one shared State.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPainter.h"

namespace engine {
namespace {

// Handlers are held through Ref because they may be destroyed between two events of the same
// pointer.
struct PointerState {
    std::int64_t id = 0;
    Ref<Component> pressed;  // the handler that took the down
    Ref<Component> hovered;
    Vector2 pressPosition{0.0f, 0.0f};
    Vector2 lastPosition{0.0f, 0.0f};
};

struct State {
    std::vector<PointerState> pointers;
    UIStats lastDraw;
    // Reused from call to call so frames and pointer events allocate nothing; neither walk
    // calls out to code that could start another walk of the same kind.
    std::vector<Canvas*> drawn;
    // Separate from drawn, so a raycast made during a draw pass cannot overwrite the list being
    // walked.
    std::vector<Canvas*> hit;
};

State& Get() {
    static State state;
    return state;
}

// Paints the object's own graphics, then its children in order, so children cover their parent and
// later siblings cover earlier ones. An inactive child hides its whole subtree.
void DrawTree(UIPainter& painter, const GameObject& object, const UILayout& layout, float factor, UIStats& stats) {
    const PixelBox box = ToPixels(layout, factor, painter.Target());
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->Enabled()) continue;
        // Text size follows the vertical scale: factor 2 and scale.y 1.5 give 3 pixels per local
        // unit.
        graphic->Draw(painter, box, factor * layout.scale.y);
        ++stats.graphics;
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& childObject = child->GetGameObject();
        if (!childObject.ActiveSelf()) continue;
        DrawTree(painter, childObject, ChildLayout(layout, childObject), factor, stats);
    }
}

// Front to back: later children first, children before their parent.
Graphic* HitTree(const GameObject& object, const UILayout& layout, float factor, PixelSize screen, Vector2 point) {
    const auto& children = object.GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject& childObject = (*it)->GetGameObject();
        if (!childObject.ActiveSelf()) continue;
        // Children are tested before and independently of this object's rectangle, so one that
        // sticks out of its parent can still be hit there.
        if (Graphic* hit = HitTree(childObject, ChildLayout(layout, childObject), factor, screen, point)) return hit;
    }
    const auto& components = object.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        // Skipped graphics let the point through to whatever lies behind them.
        if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
        if (ToPixels(layout, factor, screen).Contains(point)) return graphic;
    }
    return nullptr;
}

// Searches in HitTree's order, so of several objects with one name the front-most wins. It needs
// no graphic on the object, and center is written only on a match.
const GameObject* FindTree(const GameObject& object, std::string_view name, const UILayout& layout, float factor,
                           PixelSize screen, Vector2& center) {
    const auto& children = object.GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject& childObject = (*it)->GetGameObject();
        if (!childObject.ActiveSelf()) continue;
        if (const GameObject* found =
                FindTree(childObject, name, ChildLayout(layout, childObject), factor, screen, center))
            return found;
    }
    if (object.Name() == name) {
        center = ToPixels(layout, factor, screen).Center();
        return &object;
    }
    return nullptr;
}

// The component that takes a target's events: the first pointer handler on it or on its
// nearest ancestor that has one.
Component* HandlerOf(GameObject* target) {
    for (GameObject* at = target; at != nullptr;
         at = at->GetTransform().Parent() != nullptr ? &at->GetTransform().Parent()->GetGameObject() : nullptr) {
        for (const auto& component : at->Components()) {
            // A disabled handler is passed over and the climb goes on, so an ancestor may take the
            // event instead.
            if (dynamic_cast<IPointerHandler*>(component.get()) != nullptr && component->IsActiveAndEnabled())
                return component.get();
        }
    }
    return nullptr;
}

// Calls one handler and logs a std::exception instead of passing it on, so that Route still
// delivers the remaining events and stores the pointer's state. A null receiver is ignored.
template <class Call>
void Send(Component* receiver, Call call) {
    if (receiver == nullptr) return;
    auto* handler = dynamic_cast<IPointerHandler*>(receiver);
    if (handler == nullptr) return;
    try {
        call(*handler);
    } catch (const std::exception& e) {
        Console::Error(std::string("Pointer handler failed: ") + e.what());
    }
}

}  // namespace

// Clearing the source's flag keeps its destructor from removing the overlay pass that now belongs
// to this object.
UIAttachment::UIAttachment(UIAttachment&& other) noexcept
    : _pointers(std::move(other._pointers)), _drawing(std::exchange(other._drawing, false)) {}

UIAttachment& UIAttachment::operator=(UIAttachment&& other) noexcept {
    if (this != &other) {
        Reset();
        _pointers = std::move(other._pointers);
        _drawing = std::exchange(other._drawing, false);
    }
    return *this;
}

UIAttachment::~UIAttachment() { Reset(); }

void UIAttachment::Reset() {
    _pointers.Reset();
    // The flag makes repeated resets harmless and keeps an empty attachment from clearing a pass
    // it did not set.
    if (_drawing) RenderSystem::SetOverlayPass({});
    _drawing = false;
}

// The caller must keep the result: dropping it clears the overlay pass at once.
UIAttachment UISystem::Attach() {
    UIAttachment attachment;
    attachment._pointers = Input::AddPointerListener([](const PointerEvent& event) { Route(event); });
    RenderSystem::SetOverlayPass(
        [](const std::shared_ptr<RenderDevice>& device, PixelSize target) { Draw(device, target); });
    attachment._drawing = true;
    return attachment;
}

void UISystem::Draw(const std::shared_ptr<RenderDevice>& device, PixelSize target) {
    UIStats stats;
    UIPainter painter(device, target);
    std::vector<Canvas*>& canvases = Get().drawn;
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        ++stats.canvases;
        DrawTree(painter, canvas->GetGameObject(), RootLayout(*canvas, target), canvas->ScaleFactor(target), stats);
    }
    painter.Finish();
    stats.drawCalls = painter.DrawCalls();
    // Stored only at the end, so LastDraw reports the previous pass until this one is complete.
    Get().lastDraw = stats;
}

const UIStats& UISystem::LastDraw() noexcept { return Get().lastDraw; }

GameObject* UISystem::RaycastAt(Vector2 position) {
    const PixelSize screen = Screen::Size();
    std::vector<Canvas*>& canvases = Get().hit;
    Canvas::RootCanvases(canvases);
    // The last canvas is painted on top, so it is asked first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const float factor = canvas.ScaleFactor(screen);
        if (Graphic* hit = HitTree(canvas.GetGameObject(), RootLayout(canvas, screen), factor, screen, position))
            return &hit->GetGameObject();
    }
    return nullptr;
}

// The centre is in screen pixels with y down, the same space as pointer positions. It is not
// checked for being on screen or covered by something else.
std::optional<Vector2> UISystem::FindObjectCenter(std::string_view name) {
    const PixelSize screen = Screen::Size();
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        Vector2 center;
        if (FindTree(canvas.GetGameObject(), name, RootLayout(canvas, screen), canvas.ScaleFactor(screen), screen,
                     center) != nullptr)
            return center;
    }
    return std::nullopt;
}

// Handles one event in a fixed order: hover changes first (exit, then enter), then down, drag or
// up, and last the pointer's stored state. Since an entry starts with a down and ends with its up,
// a pointer that moves without a press causes no enter or exit.
void UISystem::Route(const PointerEvent& event) {
    auto& pointers = Get().pointers;
    auto state =
        std::find_if(pointers.begin(), pointers.end(), [&](const PointerState& p) { return p.id == event.pointerId; });
    if (state == pointers.end()) {
        if (event.phase != PointerPhase::Down) return;  // a move or up of a press made before we listened
        pointers.push_back({event.pointerId, {}, {}, event.position, event.position});
        state = pointers.end() - 1;
    }
    // Handlers may start routes of their own (a scripted tap); work on a copy of the state.
    PointerState pointer = *state;
    // The delta is taken before lastPosition moves on: from (100, 50) to (104, 47) it is (4, -3).
    PointerEventData data{event.pointerId, event.position, pointer.pressPosition,
                          event.position - pointer.lastPosition};
    // A down starts a fresh press even if the pointer is already known, so its old press position
    // and movement must not show.
    if (event.phase == PointerPhase::Down) {
        data.pressPosition = event.position;
        data.delta = {0.0f, 0.0f};
        pointer.pressPosition = event.position;
    }
    pointer.lastPosition = event.position;

    Component* over = HandlerOf(RaycastAt(event.position));
    if (over != pointer.hovered.Get()) {
        Send(pointer.hovered.Get(), [&](IPointerHandler& h) { h.OnPointerExit(data); });
        pointer.hovered = over;
        Send(over, [&](IPointerHandler& h) { h.OnPointerEnter(data); });
    }
    switch (event.phase) {
        case PointerPhase::Down:
            pointer.pressed = over;
            Send(over, [&](IPointerHandler& h) { h.OnPointerDown(data); });
            break;
        case PointerPhase::Move:
            // Drags go to the component that took the down, even when the pointer is now over
            // another one. If the press hit no handler, nothing is sent.
            Send(pointer.pressed.Get(), [&](IPointerHandler& h) { h.OnDrag(data); });
            break;
        case PointerPhase::Up: {
            Component* pressed = pointer.pressed.Get();
            Send(pressed, [&](IPointerHandler& h) { h.OnPointerUp(data); });
            // The up handler may have destroyed the component or changed the layout. Reading the
            // Ref again catches the first without touching the old pointer, and a new raycast
            // catches the second: a panel that hides itself on up gets no click.
            if (pressed != nullptr && pressed == pointer.pressed.Get() &&
                HandlerOf(RaycastAt(event.position)) == pressed)
                Send(pressed, [&](IPointerHandler& h) { h.OnPointerClick(data); });
            // The entry ends with the up, so this is the last chance to pair the earlier enter
            // with an exit.
            Send(pointer.hovered.Get(), [&](IPointerHandler& h) { h.OnPointerExit(data); });
            break;
        }
    }
    // Handlers may have added or removed entries through routes of their own, which invalidates
    // the earlier iterator, so the entry is looked up again. If it is gone, it is not put back.
    auto again =
        std::find_if(pointers.begin(), pointers.end(), [&](const PointerState& p) { return p.id == event.pointerId; });
    if (event.phase == PointerPhase::Up) {
        if (again != pointers.end()) pointers.erase(again);
    } else if (again != pointers.end()) {
        *again = pointer;
    }
}

// Forgets all presses without sending up or exit; later moves and ups of those pointers are
// ignored until a new down.
void UISystem::Reset() { Get().pointers.clear(); }

}  // namespace engine
