/*
 * Forwards calls on a tween handle to the shared core it holds, checking first that there is one,
 * so calls on an empty handle fall through. Option setters write fields that the core reads as it
 * plays, while Kill, OnEnd and WaitForCompletion deal with its end. The Sequence part passes
 * nested tweens to its own core and turns a refusal into a console error, so a chain of calls
 * carries on after one.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/TweenCore.h"
#include "platform/core/Console.h"

namespace engine {

bool Tween::IsActive() const noexcept { return _core && _core->state == detail::TweenCore::State::Playing; }

bool Tween::IsComplete() const noexcept { return _core && _core->state == detail::TweenCore::State::Completed; }

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // Fixed once begun, as the core derives the end of play from it. Zero is stored as is but
    // plays once, because the core raises it to 1 when it counts loops.
    if (_core && !_core->begun) _core->loops = loops < 0 ? -1 : loops;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!_core || _core->begun) return *this;
    // The value type is hidden behind the base core, so each kind is tried in turn; a sequence
    // matches none and stays unchanged. Begin adds the offset just once, hence the begun test
    // above.
    if (auto* f = dynamic_cast<detail::ValueTween<float>*>(_core.get())) f->relative = relative;
    if (auto* i = dynamic_cast<detail::ValueTween<int>*>(_core.get())) i->relative = relative;
    if (auto* v = dynamic_cast<detail::ValueTween<Vector3>*>(_core.get())) v->relative = relative;
    return *this;
}

Tween& Tween::SetLink(GameObject& target) {
    if (_core) {
        _core->link = Ref<GameObject>(target);
        _core->hasLink = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (IsActive()) _core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive()) _core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_core || _core->nested) return;
    const auto core = _core;  // this handle may be overwritten by a callback
    // Completing releases the callbacks itself, and the Kill below then returns at once. With a
    // destroyed target the jump is skipped and the tween is just killed.
    if (complete && core->TargetsAlive()) core->Complete();
    core->Kill();
}

void Tween::OnEnd(std::function<void()> callback) {
    if (!callback) return;
    if (IsActive()) {
        _core->onEnd.push_back(std::move(callback));
    } else if (_core) {
        // Already ended, so the list will not be run again and the callback runs here, inside the
        // caller.
        callback();
    }
}

Task<> Tween::WaitForCompletion() const {
    if (!IsActive()) return CompletedTask();
    TaskCompletionSource<> source;
    // Uses onEnd because a kill runs it too, and because onComplete holds a single callback that a
    // later call would replace.
    _core->onEnd.push_back([source]() mutable { source.TrySetResult(); });
    return source.GetTask();
}

float Tween::Duration() const noexcept { return _core ? _core->LoopDuration() : 0.0f; }

// ---- Sequence ----

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::Core() const noexcept { return static_cast<detail::SequenceCore*>(_core.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (_core && !Core()->Append(tween._core)) {
        Console::Error("Sequence.Append: the sequence has begun, or the tween is begun, nested, ended or endless");
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core && !Core()->Join(tween._core)) {
        Console::Error("Sequence.Join: the sequence has begun, or the tween is begun, nested, ended or endless");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core && !Core()->AppendInterval(seconds)) {
        Console::Error("Sequence.AppendInterval: the sequence has begun");
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core && !Core()->AppendCallback(std::move(callback))) {
        Console::Error("Sequence.AppendCallback: the sequence has begun");
    }
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    Tween::SetLoops(loops);
    return *this;
}

Sequence& Sequence::SetLink(GameObject& target) {
    Tween::SetLink(target);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

}  // namespace engine
