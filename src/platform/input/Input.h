#pragma once

#include "platform/input/Pointer.h"
#include "platform/scene/FrameLoop.h"

#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

// Keeps a pointer listener connected while it lives; destroying or resetting it disconnects.
class [[nodiscard]] PointerSubscription {
public:
    PointerSubscription() = default;
    PointerSubscription(PointerSubscription&& other) noexcept;
    PointerSubscription& operator=(PointerSubscription&& other) noexcept;
    PointerSubscription(const PointerSubscription&) = delete;
    PointerSubscription& operator=(const PointerSubscription&) = delete;
    ~PointerSubscription();

    void Reset() noexcept;
    [[nodiscard]] bool Active() const noexcept { return _id != 0; }

private:
    friend class Input;
    explicit PointerSubscription(std::uint64_t id) noexcept : _id(id) {}

    std::uint64_t _id = 0;
};

// Polls SDL's events once per frame in the input phase: the keyboard (Keyboard), touches and
// the mouse as pointer events, and the window's close request.
class Input {
public:
    // Hooks Poll into the frame loop's input phase.
    static PhaseRegistration Attach();
    // Starts the frame's input: forgets last frame's presses and pointer events, then drains
    // SDL's queue. Needs SDL's event subsystem (started here when missing).
    static void Poll();
    // Handles one SDL event as Poll would (tests feed events through here or SDL_PushEvent).
    static void HandleEvent(const SDL_Event& event);

    // This frame's pointer events, in arrival order; valid until the next Poll.
    [[nodiscard]] static const std::vector<PointerEvent>& PointerEvents() noexcept;
    // Pointers down now, with their last position.
    [[nodiscard]] static const std::vector<PointerEvent>& ActivePointers() noexcept;

    // Called for every pointer event as it is polled, in subscription order. A listener may
    // subscribe or unsubscribe others while called; changes apply from the next event.
    static PointerSubscription AddPointerListener(std::function<void(const PointerEvent&)> listener);
    // Delivers a pointer event as if SDL had reported it (on-screen controls in headless runs).
    static void InjectPointer(const PointerEvent& event);

    // With multi-touch off, a finger that goes down while another pointer is down is ignored
    // (with its moves and its release). On by default.
    [[nodiscard]] static bool MultiTouchEnabled() noexcept;
    static void SetMultiTouchEnabled(bool enabled) noexcept;

    // The window's close button or the system asked the game to quit.
    [[nodiscard]] static bool QuitRequested() noexcept;

    // Forgets everything: keys, pointers, listeners, the quit request; multi-touch back on.
    static void Reset();

private:
    friend class PointerSubscription;
    static void RemoveListener(std::uint64_t id) noexcept;
};

}  // namespace engine
