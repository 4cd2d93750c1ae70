/*
 * Turns SDL events into pointer events, key states and application notices once per frame. Poll,
 * which Attach registers for the input phase, clears the previous frame's events and drains the
 * SDL queue through HandleEvent. Mouse, finger and injected pointers all meet in Deliver, which
 * records the event, updates the set of held pointers and then calls the listeners at once. All of
 * this shares one static state, and a PointerSubscription owns a listener's registration through
 * its id.
 */
#include "platform/input/Input.h"

#include "platform/core/Application.h"
#include "platform/core/Console.h"
#include "platform/input/Keyboard.h"
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

namespace engine {

namespace {

struct Listener {
    std::uint64_t id;
    std::function<void(const PointerEvent&)> callback;
};

struct InputState {
    std::vector<PointerEvent> events;
    // Pointers now held down, one entry per pointerId. Moves rewrite only the position, so the
    // phase stays Down as it was at the press.
    std::vector<PointerEvent> active;
    std::vector<Listener> listeners;
    // Starts at 1 because 0 marks an empty PointerSubscription.
    std::uint64_t nextListenerId = 1;
    bool mouseDown = false;
    bool quit = false;
    bool multiTouch = true;
};

InputState& State() {
    static InputState state;
    return state;
}

std::optional<Key> MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

// Window coordinates to render-target pixels (they differ on high-density screens).
Vector2 WindowToTarget(Uint32 windowId, int x, int y) {
    const PixelSize target = RenderSystem::TargetSize();
    int width = 0, height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
    // Without a window or a usable size there is nothing to scale by, so the coordinates pass
    // unchanged; this also avoids a division by zero.
    if (width <= 0 || height <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // With an 800-wide window and a 1600-wide target, x = 100 becomes 200.
    return {x * static_cast<float>(target.width) / width, y * static_cast<float>(target.height) / height};
}

// The state is brought up to date before any listener runs, so a listener that reads
// ActivePointers during an Up no longer finds that pointer. A Move or Up for a pointer that is not
// held is still recorded and sent to listeners, but it adds no active entry.
void Deliver(const PointerEvent& event) {
    InputState& state = State();
    state.events.push_back(event);
    auto active = std::find_if(state.active.begin(), state.active.end(),
                               [&](const PointerEvent& p) { return p.pointerId == event.pointerId; });
    if (event.phase == PointerPhase::Up) {
        if (active != state.active.end()) state.active.erase(active);
    } else if (active != state.active.end()) {
        active->position = event.position;
    } else if (event.phase == PointerPhase::Down) {
        state.active.push_back(event);
    }
    // A snapshot, so listeners may (un)subscribe while called; a removed one is skipped.
    std::vector<std::uint64_t> ids;
    ids.reserve(state.listeners.size());
    for (const Listener& listener : state.listeners) ids.push_back(listener.id);
    for (std::uint64_t id : ids) {
        // Looked up again by id for each call, since an earlier listener may have changed the
        // vector and made iterators or indexes stale.
        auto it = std::find_if(state.listeners.begin(), state.listeners.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == state.listeners.end()) continue;
        auto callback = it->callback;  // the listener may unsubscribe itself while running
        // A listener that throws a std::exception is logged, and the remaining listeners still get
        // the event.
        try {
            callback(event);
        } catch (const std::exception& e) {
            Console::Error(std::string("Pointer listener failed: ") + e.what());
        }
    }
}

}  // namespace

// The source's id becomes 0, so only one object removes the listener when destroyed.
PointerSubscription::PointerSubscription(PointerSubscription&& other) noexcept : _id(other._id) { other._id = 0; }

PointerSubscription& PointerSubscription::operator=(PointerSubscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far; otherwise it would stay registered with no owner to
        // remove it.
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

PointerSubscription::~PointerSubscription() { Reset(); }

void PointerSubscription::Reset() noexcept {
    if (_id != 0) Input::RemoveListener(_id);
    _id = 0;
}

PhaseRegistration Input::Attach() {
    return FrameLoop::AddPhaseHandler(FramePhase::Input, [] { Poll(); });
}

void Input::Poll() {
    InputState& state = State();
    // Both resets come before the queue is drained, so what is read afterwards belongs to this
    // frame only. Held pointers are kept across frames.
    Keyboard::BeginFrame();
    state.events.clear();
    // Starts SDL's event part on first use if nothing else has. On failure the frame simply has no
    // SDL input, and the next Poll tries again.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Console::Error(std::string("Input: SDL events cannot start: ") + SDL_GetError());
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void Input::HandleEvent(const SDL_Event& event) {
    InputState& state = State();
    switch (event.type) {
        case SDL_QUIT:
            state.quit = true;
            break;
        case SDL_KEYDOWN:
            // Holding a key makes the system send repeated key-downs; only the first counts as a
            // press.
            if (event.key.repeat == 0)
                if (auto key = MapKey(event.key.keysym.sym)) Keyboard::Press(*key);
            break;
        case SDL_KEYUP:
            if (auto key = MapKey(event.key.keysym.sym)) Keyboard::Release(*key);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RenderSystem::NotifyTargetsReset();
            break;
        case SDL_WINDOWEVENT:
            // Key-ups sent while another window has focus never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Keyboard::ReleaseAll();
            // A minimised window is the desktop's form of an application sent to the background.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetInBackground(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetInBackground(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as fingers; their mouse copies would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // A button event must change mouseDown to count. If Reset runs while the button is
            // held, for example, the later release finds mouseDown already false and is dropped.
            if ((event.type == SDL_MOUSEBUTTONDOWN) == state.mouseDown) break;  // unpaired
            state.mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            Deliver({0, state.mouseDown ? PointerPhase::Down : PointerPhase::Up,
                     WindowToTarget(event.button.windowID, event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Mouse movement counts only while the left button is held, so hovering produces no
            // pointer events.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !state.mouseDown) break;
            Deliver({0, PointerPhase::Move, WindowToTarget(event.motion.windowID, event.motion.x, event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PixelSize target = RenderSystem::TargetSize();
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // Finger ids start above the mouse's 0.
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId) + 1;
            // With multi-touch off, a new finger is accepted only by a Down while no pointer is
            // held, the mouse included. A finger already held goes on to its Up, even if the
            // setting changed meanwhile. The later moves and release of a refused finger are
            // dropped too, as its id never became active.
            if (!state.multiTouch) {
                const bool known = std::any_of(state.active.begin(), state.active.end(),
                                               [id](const PointerEvent& p) { return p.pointerId == id; });
                if (!known && (phase != PointerPhase::Down || !state.active.empty())) break;
            }
            // SDL gives finger positions as fractions of the window, so they scale directly to
            // target pixels: 0.5 on a 1080-wide target is 540.
            Deliver({id, phase, {event.tfinger.x * target.width, event.tfinger.y * target.height}});
            break;
        }
        default:
            break;
    }
}

const std::vector<PointerEvent>& Input::PointerEvents() noexcept { return State().events; }
const std::vector<PointerEvent>& Input::ActivePointers() noexcept { return State().active; }

PointerSubscription Input::AddPointerListener(std::function<void(const PointerEvent&)> listener) {
    InputState& state = State();
    const std::uint64_t id = state.nextListenerId++;
    state.listeners.push_back({id, std::move(listener)});
    return PointerSubscription(id);
}

// Takes the same path as real input but skips the mouse pairing and multi-touch checks. The event
// stays in PointerEvents until the next Poll clears it.
void Input::InjectPointer(const PointerEvent& event) { Deliver(event); }

bool Input::QuitRequested() noexcept { return State().quit; }

// Leaves nextListenerId alone, so a subscription that outlives the reset holds an id that is never
// given out again and cannot remove a newer listener.
void Input::Reset() {
    Keyboard::Reset();
    InputState& state = State();
    state.events.clear();
    state.active.clear();
    state.listeners.clear();
    state.mouseDown = false;
    state.quit = false;
    state.multiTouch = true;
}

bool Input::MultiTouchEnabled() noexcept { return State().multiTouch; }

void Input::SetMultiTouchEnabled(bool enabled) noexcept { State().multiTouch = enabled; }

// An id that is no longer registered is ignored, which lets subscriptions be destroyed after Reset
// has cleared the list.
void Input::RemoveListener(std::uint64_t id) noexcept {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace engine
