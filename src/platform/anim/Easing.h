#pragma once

namespace engine {

// The easing curves the game's tweens ask for. Linear is the default of every tween that sets
// none (fades, counters).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InBack,
    OutBack,
};

// The eased progress for t in [0, 1]. Exactly 0 at t <= 0 and exactly 1 at t >= 1 (also for
// NaN, which reads as 0); the Back curves overshoot below 0 (InBack) or above 1 (OutBack) in
// between.
[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;

}  // namespace engine
