#pragma once

#include "platform/render/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color;        // alpha ignored: alpha comes from the alpha keys
    float time = 0.0f;  // 0 to 1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0 to 1
};

// Colour keys and alpha keys over a particle's life, blended linearly between keys. No keys
// reads as white, opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    [[nodiscard]] Color Evaluate(float time) const;
};

// How a particle system picks a colour.
enum class ParticleColorMode {
    Color,         // one colour
    TwoColors,     // a random blend between two colours
    Gradient,      // one gradient over the life
    TwoGradients,  // a random blend between two gradients
    RandomColor,   // a random point of one gradient
};

struct ParticleColor {
    ParticleColorMode mode = ParticleColorMode::Color;
    Color colorMin = Color::White();  // the colour of Color mode
    Color colorMax = Color::White();
    Gradient gradientMin;  // the gradient of Gradient and RandomColor modes
    Gradient gradientMax;

    static ParticleColor Single(Color color) {
        ParticleColor result;
        result.colorMin = color;
        result.colorMax = color;
        return result;
    }

    // The colour at `time` (0 to 1) of the life for a particle's random draw in [0, 1].
    [[nodiscard]] Color Evaluate(float time, float random) const;
};

}  // namespace engine
