#pragma once

// Frame time as game code reads it (Time) and the clock that the frame loop and tests drive
// (FrameClock). Everything is main-thread only.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled delta of the current frame in seconds: UnscaledDeltaTime() * TimeScale().
    static float DeltaTime();
    // Real delta of the current frame in seconds, capped at FrameClock::MaxDeltaTime.
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative or NaN scales are taken as 0 (paused).
    static void SetTimeScale(float scale);
    // Sum of scaled deltas since the last reset.
    static float TimeSinceStart();
    // Sum of real, uncapped deltas since the last reset; time scale does not affect it.
    static float RealtimeSinceStart();
    // Number of FrameClock::Advance calls since the last reset.
    static std::int64_t FrameCount();
};

class FrameClock {
public:
    // An engine-style maximum delta: a stall never feeds more than this into one frame.
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;

    // Starts a new frame: real delta (negative or non-finite counts as 0) capped at
    // MaxDeltaTime, scaled by the time scale, added to the clocks.
    static void Advance(float realDelta);
    // Resumes the delays whose time has come, in due order (ties in creation order). A delay
    // counts only the frames after the one it was created in, so even Delay(0) never resumes
    // within the call that made it or in a ResumeDue of the frame it was created in.
    // Delays created by the coroutines it resumes wait for a later frame.
    static void ResumeDue();
    // Advance then ResumeDue: one frame as tests see it.
    static void Step(float realDelta);
    // For test set-up: zeroes the clocks, sets the time scale to 1, drops every pending delay
    // and destroys every suspended task coroutine without resuming it (their tasks never
    // complete). Coroutines that are running (on the call stack) are left alone, so a task may
    // call it; delays that fell due in the same ResumeDue are then dropped too.
    static void Reset();
};

}  // namespace engine
