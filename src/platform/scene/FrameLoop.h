#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Stages of a frame that other platform modules (input, tweens, rendering) hook into.
enum class FramePhase {
    Input,
    Tweens,
    Render,
};

// Keeps a phase handler registered while it lives; destroying or resetting it unregisters.
// Move-only. Safe to destroy from inside any handler, and after SceneManager::ResetForTests.
class [[nodiscard]] PhaseRegistration {
public:
    PhaseRegistration() = default;
    PhaseRegistration(PhaseRegistration&& other) noexcept;
    PhaseRegistration& operator=(PhaseRegistration&& other) noexcept;
    PhaseRegistration(const PhaseRegistration&) = delete;
    PhaseRegistration& operator=(const PhaseRegistration&) = delete;
    ~PhaseRegistration();

    void Reset() noexcept;
    [[nodiscard]] bool Active() const noexcept { return _id != 0; }

private:
    friend class FrameLoop;
    explicit PhaseRegistration(std::uint64_t id) noexcept : _id(id) {}

    std::uint64_t _id = 0;
};

// The engine's main loop, one call per frame. RunFrame runs, in this order:
//  1. input phase handlers;
//  2. FrameClock::Advance(realDelta) (delta capped at 1/3 s; scaled and unscaled time);
//  3. Update of every awake, enabled component on an active object, in creation order;
//  4. task resumption: scene loads finished last frame complete, then FrameClock::ResumeDue();
//  5. tween phase handlers;
//  6. render phase handlers;
//  7. deferred destruction (engine::Destroy), then scene loads requested this frame.
// Handlers of a phase run in registration order; one added while its phase runs first runs on
// the next frame, one removed while it runs is not called again. An exception from a handler,
// a hook or a resumed task is written to the console as an error and the frame goes on.
class FrameLoop {
public:
    static PhaseRegistration AddPhaseHandler(FramePhase phase, std::function<void()> handler);

    // Not re-entrant: calling it from inside a frame throws std::logic_error.
    static void RunFrame(float realDelta);
};

}  // namespace engine
