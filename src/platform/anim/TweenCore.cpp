/*
 * Plays tweens by position: Advance adds up elapsed time and Goto turns the total into a loop
 * number and a place within it, then has the subclass render the eased progress. A sequence
 * renders by calling Goto on its nested tweens with its own position less their start, so one path
 * serves both levels. User callbacks may kill the tween at nearly every step, which is why state
 * is tested again after each of them. Finish and Kill both lead to End, which drops the callbacks
 * before it runs the onEnd list; a nested tween that finishes skips End until its sequence
 * releases it.
 */
#include "platform/anim/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
// A frame never carries more than a third of a second, so more loops than this in one move
// only happen with near-zero loop lengths; the skipped ones would not be seen anyway.
constexpr int MaxLoopsPerMove = 1000;
}  // namespace

bool TweenCore::TargetsAlive() const { return !hasLink || link.Get() != nullptr; }

float TweenCore::TotalDuration() const {
    const float loopDuration = LoopDuration();
    if (loopDuration <= 0.0f) return 0.0f;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return loopDuration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Advance(float delta) {
    // Written as a negated test so that NaN counts as zero too, and elapsed never runs backwards.
    if (!(delta > 0.0f)) delta = 0.0f;
    elapsed += delta;
    Goto(elapsed);
}

void TweenCore::Goto(float time) {
    if (state != State::Playing) return;
    if (!begun) {
        begun = true;
        Begin();
        // Begin calls the getter, which is user code and may have killed this tween.
        if (state != State::Playing) return;
    }
    if (!(time > 0.0f)) time = 0.0f;

    const float loopDuration = LoopDuration();
    bool finished = false;
    int targetLoop = loop;
    float position = 0.0f;
    if (loopDuration <= 0.0f) {
        finished = true;
    } else {
        // With a loop of 0.5 s, time 1.25 gives loop 2 at position 0.25. If loops is 2, loop 2 is
        // past the end, so it becomes loop 1 at position 0.5, finished. The cap on the next line
        // comes before the cast because converting a double too large for int is undefined.
        const double whole = std::floor(static_cast<double>(time) / loopDuration);
        targetLoop = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        position = time - static_cast<float>(targetLoop) * loopDuration;
        const int loopCount = std::max(loops, 1);
        if (loops >= 0 && targetLoop >= loopCount) {
            targetLoop = loopCount - 1;
            position = loopDuration;
            finished = true;
        }
        position = std::clamp(position, 0.0f, loopDuration);
    }

    // Going from loop 0 to 5000 sets loop to 4000, so the last 1000 loop ends still run.
    if (targetLoop - loop > MaxLoopsPerMove) loop = targetLoop - MaxLoopsPerMove;
    while (loop < targetLoop) {
        RenderAt(loopDuration);  // the end of the loop being left, callbacks included
        if (state != State::Playing) return;
        ++loop;
        Rewind();
        if (state != State::Playing) return;
    }
    RenderAt(finished ? loopDuration : position);
    if (state != State::Playing) return;
    if (onUpdate) {
        auto callback = onUpdate;  // the callback may replace or kill this tween
        callback();
        if (state != State::Playing) return;
    }
    if (finished) Finish();
}

void TweenCore::RenderAt(float position) {
    const float loopDuration = LoopDuration();
    const float progress = loopDuration > 0.0f ? position / loopDuration : 1.0f;
    Render(Evaluate(ease, progress));
}

void TweenCore::Reset() {
    loop = 0;
    if (state == State::Completed) state = State::Playing;
    Rewind();
}

void TweenCore::Complete() {
    if (state != State::Playing) return;
    // Makes an endless tween finite so that it has an end to jump to: in loop 3, loops becomes 4
    // and the total falls at the end of the current loop.
    if (loops < 0) loops = loop + 1;
    Goto(TotalDuration());
    if (state == State::Playing) Finish();  // a zero-length or unreached end
}

void TweenCore::Kill() {
    // A completed nested tween still holds its callbacks, so it passes this test and gets released
    // when its sequence ends.
    if (state == State::Killed || (state == State::Completed && !nested)) return;
    state = State::Killed;
    End();
}

void TweenCore::Finish() {
    state = State::Completed;
    if (onComplete) {
        auto callback = onComplete;
        callback();
    }
    // A nested tween replays when its sequence loops; the sequence releases it at its own end.
    if (!nested) End();
}

void TweenCore::End() {
    // Taken out first because Release clears the list. State is already final here, so a callback
    // that calls Kill again does not run the list twice.
    auto ends = std::move(onEnd);
    onEnd.clear();
    Release();
    for (auto& end : ends) {
        if (end) end();
    }
}

void TweenCore::Release() {
    onUpdate = nullptr;
    onComplete = nullptr;
    onEnd.clear();
}

// ---- SequenceCore ----

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    for (const Entry& entry : _entries) {
        if (entry.tween && !entry.tween->TargetsAlive()) return false;
    }
    return true;
}

// An endless tween is refused because its total is infinite and would make the timeline infinite
// as well.
bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& tween) const {
    if (begun || state != State::Playing) return false;
    if (!tween || tween.get() == this) return false;
    return !tween->nested && !tween->begun && tween->IsPlaying() && tween->loops >= 0;
}

void SequenceCore::Place(const std::shared_ptr<TweenCore>& tween, float start) {
    tween->nested = true;
    _entries.push_back({start, tween, nullptr, false});
    // The timeline grows only if this tween ends later. Appending 1 s and then 0.5 s gives 1.5 s
    // with the last start at 1; joining a 2 s tween there stretches it to 3 s.
    _duration = std::max(_duration, start + tween->TotalDuration());
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!CanNest(tween)) return false;
    _lastStart = _duration;
    Place(tween, _duration);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanNest(tween)) return false;
    Place(tween, _lastStart);
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (begun || state != State::Playing) return false;
    // Zero, negative or NaN seconds add nothing but still count as success. The last start stays
    // put, so a Join after an interval still lines up with the last appended tween.
    if (seconds > 0.0f) _duration += seconds;
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    if (begun || state != State::Playing) return false;
    _entries.push_back({_duration, nullptr, std::move(callback), false});
    return true;
}

void SequenceCore::Render(float fraction) {
    const float position = fraction * _duration;
    // By index: a callback may kill this sequence, which empties _entries.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (entry.tween) {
            if (position < entry.start) continue;
            const auto tween = entry.tween;  // kept alive through its own callbacks
            if (tween->state != State::Playing) continue;
            // Capped at the nested tween's own total, since the sequence may run on long after it.
            tween->Goto(std::min(position - entry.start, tween->TotalDuration()));
        } else if (!entry.fired && position >= entry.start) {
            entry.fired = true;
            if (entry.callback) {
                auto callback = entry.callback;
                callback();
            }
        }
        // Must come before the next index: after a kill the entries are gone and the reference
        // above no longer refers to anything.
        if (state != State::Playing) return;
    }
}

void SequenceCore::Rewind() {
    // Latest first, so a property tweened twice ends on the earliest tween's start value.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->tween) {
            // A tween not yet reached has captured no start value, so there is nothing to put
            // back.
            if (it->tween->begun && it->tween->state != State::Killed) it->tween->Reset();
        } else {
            it->fired = false;
        }
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    // Moved to a local because killing nested tweens runs their onEnd callbacks, which could reach
    // this sequence again while the loop is running.
    auto entries = std::move(_entries);
    _entries.clear();
    for (Entry& entry : entries) {
        if (entry.tween && entry.tween->state != State::Killed) entry.tween->Kill();
    }
}

}  // namespace engine::detail
