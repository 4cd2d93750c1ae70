/*
 * Holds one process-wide clock that FrameClock writes and Time reads. Advance has to run first in
 * a frame, because it cleans the delta, updates the sums and counts the frame; ResumeDue then
 * passes those same figures to the delay runtime. Reset drops the pending tasks and puts a fresh
 * clock in place.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TaskRuntime.h"

namespace engine {

namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float realDelta = 0.0f;
    float timeScale = 1.0f;
    double timeSinceStart = 0.0;
    double realtimeSinceStart = 0.0;
    std::int64_t frameCount = 0;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::DeltaTime() { return TheClock().deltaTime; }
float Time::UnscaledDeltaTime() { return TheClock().unscaledDeltaTime; }
float Time::TimeScale() { return TheClock().timeScale; }
void Time::SetTimeScale(float scale) { TheClock().timeScale = (scale > 0.0f) ? scale : 0.0f; }
float Time::TimeSinceStart() { return static_cast<float>(TheClock().timeSinceStart); }
float Time::RealtimeSinceStart() { return static_cast<float>(TheClock().realtimeSinceStart); }
std::int64_t Time::FrameCount() { return TheClock().frameCount; }

void FrameClock::Advance(float realDelta) {
    Clock& clock = TheClock();
    const float real = (std::isfinite(realDelta) && realDelta > 0.0f) ? realDelta : 0.0f;
    // Kept uncapped for ResumeDue and the real-time sum. After a 2 s stall, real time grows by 2
    // while unscaledDeltaTime is 1/3, and at time scale 0.5 deltaTime is 1/6.
    clock.realDelta = real;
    clock.unscaledDeltaTime = std::min(real, MaxDeltaTime);
    clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
    clock.timeSinceStart += clock.deltaTime;
    clock.realtimeSinceStart += real;
    ++clock.frameCount;
}

void FrameClock::ResumeDue() {
    const Clock& clock = TheClock();
    detail::ResumeDueDelays(clock.frameCount, clock.deltaTime, clock.realDelta);
}

void FrameClock::Step(float realDelta) {
    Advance(realDelta);
    ResumeDue();
}

void FrameClock::Reset() {
    detail::DropPendingTasks();
    TheClock() = Clock{};
}

}  // namespace engine
