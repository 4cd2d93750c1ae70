#include "platform/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The customary overshoot of the Back curves (about 10 %).
constexpr float BackOvershoot = 1.70158f;
constexpr float HalfPi = std::numbers::pi_v<float> * 0.5f;
}  // namespace

float Evaluate(Ease ease, float t) noexcept {
    // Pinned ends: the cosine and sine at pi/2 are not exact in float, and a tween must land on
    // its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InBack:
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
        }
    }
    return t;
}

}  // namespace engine
