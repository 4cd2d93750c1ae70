#pragma once

#include "platform/anim/Easing.h"
#include "platform/core/Task.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// A handle to a tween or a sequence made by engine::Tweens. Copies share the tween; an empty
// handle (default-constructed) stands for "no tween", and every call on it does nothing.
//
// A tween first moves in the next tween phase of the frame loop, by that frame's whole delta:
// options set in the frame it was made (ease, loops, callbacks, nesting in a sequence) apply
// from that first update, where it also reads its start value. Time is scaled game time.
//
// Callbacks run on the main thread from the tween phase (or from Kill(true)); they may create
// and kill tweens, this one included. Once a tween has completed or been killed it drops every
// callback, so handles captured in them do not keep each other alive.
class Tween {
public:
    Tween() = default;

    // Playing: made and neither completed nor killed.
    [[nodiscard]] bool IsActive() const noexcept;
    [[nodiscard]] bool IsComplete() const noexcept;
    explicit operator bool() const noexcept { return _core != nullptr; }

    // Options; each answers this handle for chaining.
    Tween& SetEase(Ease ease);
    // Number of plays, each restarting from the start values; -1 loops until killed. A tween
    // nested in a sequence cannot loop endlessly (Append refuses it).
    Tween& SetLoops(int loops);
    // The end value given at creation becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The tween dies silently (no callbacks) once `target` is destroyed. Tweens made on a
    // transform are linked to its object already.
    Tween& SetLink(GameObject& target);
    // After every update, values written.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, after the last loop's end was written (also from Kill(true)); never after Kill().
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With complete, it first jumps to its end (the end of the current loop
    // for endless loops), running the callbacks passed on the way and OnComplete. Killing a
    // tween nested in a sequence does nothing: kill the sequence.
    void Kill(bool complete = false);

    // Called once when the tween completes or is killed (e.g. to finish an awaiting task);
    // at once when it already has.
    void OnEnd(std::function<void()> callback);
    // Completes when the tween completes or is killed (so an awaiting routine never hangs on
    // a tween that died with its object); complete already for an ended tween or no tween.
    [[nodiscard]] Task<> WaitForCompletion() const;

    // Seconds of one loop (a sequence: of its whole timeline).
    [[nodiscard]] float Duration() const noexcept;

    friend bool operator==(const Tween& a, const Tween& b) noexcept { return a._core == b._core; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> _core;

private:
    friend class Tweens;
    friend class Sequence;
};

// Nested tweens, intervals and callbacks on one timeline, played as one tween (its ease maps
// the whole timeline's time). Build it in the frame it is made: once it has begun, the Append
// calls are refused with a console error.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline. The tween must be fresh (not begun, not nested elsewhere,
    // not endless); it stops being updated on its own.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended tween, running alongside it.
    Sequence& Join(const Tween& tween);
    // Lengthens the timeline by seconds of waiting.
    Sequence& AppendInterval(float seconds);
    // Runs at the current end of the timeline; callbacks at one time run in the order added.
    Sequence& AppendCallback(std::function<void()> callback);

    Sequence& SetEase(Ease ease);
    Sequence& SetLoops(int loops);
    Sequence& SetLink(GameObject& target);
    Sequence& OnComplete(std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);
    detail::SequenceCore* Core() const noexcept;
};

}  // namespace engine
