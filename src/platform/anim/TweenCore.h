#pragma once

#include "platform/anim/Easing.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <vector>

// The timeline behind engine::Tween handles. Only the anim folder includes this header.
namespace engine::detail {

class TweenCore {
public:
    enum class State { Playing, Completed, Killed };

    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Seconds of one loop.
    [[nodiscard]] virtual float LoopDuration() const = 0;
    // False once an object this tween writes to (or is linked to) is destroyed.
    [[nodiscard]] virtual bool TargetsAlive() const;

    // Seconds of all loops; infinity for endless loops. A zero-length tween completes on its
    // first update whatever its loop count, so endless loops never spin.
    [[nodiscard]] float TotalDuration() const;
    // Moves to `time` seconds after the start (clamped to the total), running every loop end,
    // nested tween and callback met on the way, then the update and completion callbacks.
    // Returns at once when a callback kills the tween.
    void Goto(float time);
    // Jumps to the end of the last loop (of the current one for endless loops), firing what
    // lies between, and completes. Does nothing unless playing.
    void Complete();
    // Stops where it stands: nothing more is written or called.
    void Kill();

    // Back to the start of the first loop, playing again; an enclosing sequence does this to
    // its nested tweens when it restarts a loop.
    void Reset();

    [[nodiscard]] bool IsPlaying() const noexcept { return state == State::Playing; }
    // Advances a top-level tween by delta seconds.
    void Advance(float delta);

    Ease ease = Ease::Linear;
    int loops = 1;  // < 0: endless
    bool hasLink = false;
    Ref<GameObject> link;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::vector<std::function<void()>> onEnd;  // completion or kill, e.g. awaiting tasks

    bool nested = false;  // owned by a sequence, not updated by the manager
    State state = State::Playing;
    bool begun = false;
    int loop = 0;
    float elapsed = 0.0f;

protected:
    // First time the tween is reached: capture start values.
    virtual void Begin() {}
    // Back to the start values, for a loop restart.
    virtual void Rewind() {}
    // Shows the eased progress `fraction` of the current loop (0 start, 1 end; Back curves
    // overshoot).
    virtual void Render(float fraction) = 0;
    // Drops every callback (and nested tween) so captured handles cannot form cycles.
    virtual void Release();

private:
    void RenderAt(float position);
    void Finish();
    void End();
};

// A tween of one value between a captured start and an end, through a getter and a setter.
// Transform tweens pass setters that test their transform's Ref before writing.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
               std::function<T(const T&, const T&, float)> lerp)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(end),
          _duration(duration),
          _lerp(std::move(lerp)) {}

    float LoopDuration() const override { return _duration > 0.0f ? _duration : 0.0f; }
    bool TargetsAlive() const override {
        return TweenCore::TargetsAlive() && (!_hasTarget || _target.Get() != nullptr);
    }

    void SetTarget(GameObject& target) {
        _target = Ref<GameObject>(target);
        _hasTarget = true;
    }
    // The end value becomes start + the value given.
    bool relative = false;
    std::function<T(const T&, const T&)> add;

protected:
    void Rewind() override {
        if (begun) Write(_start);
    }

    void Begin() override {
        if (!_getter || !TargetsAlive()) return;
        _calling = true;
        _start = _getter();
        EndCall();
        if (relative && add) _end = add(_start, _end);
    }
    void Render(float fraction) override { Write(_lerp(_start, _end, fraction)); }
    void Release() override {
        TweenCore::Release();
        // A getter or setter that kills its own tween is still running: drop it afterwards.
        if (_calling) {
            _releaseLater = true;
            return;
        }
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    void Write(T value) {
        if (!_setter || !TargetsAlive()) return;
        _calling = true;
        _setter(value);
        EndCall();
    }
    void EndCall() {
        _calling = false;
        if (_releaseLater) {
            _releaseLater = false;
            _getter = nullptr;
            _setter = nullptr;
        }
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
    float _duration;
    std::function<T(const T&, const T&, float)> _lerp;
    Ref<GameObject> _target;
    bool _hasTarget = false;
    bool _calling = false;
    bool _releaseLater = false;
};

// Nested tweens and callbacks placed on one timeline.
class SequenceCore final : public TweenCore {
public:
    float LoopDuration() const override { return _duration; }
    bool TargetsAlive() const override;

    // Each answers false (and changes nothing) when the sequence has begun or the tween
    // cannot be nested (already nested, begun or ended, endless, or this sequence itself).
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);

protected:
    void Rewind() override;
    void Render(float fraction) override;
    void Release() override;

private:
    struct Entry {
        float start = 0.0f;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool CanNest(const std::shared_ptr<TweenCore>& tween) const;
    void Place(const std::shared_ptr<TweenCore>& tween, float start);

    std::vector<Entry> _entries;  // in insertion order, which is timeline order
    float _duration = 0.0f;
    float _lastStart = 0.0f;  // start of the last appended tween, where Join places
};

}  // namespace engine::detail
