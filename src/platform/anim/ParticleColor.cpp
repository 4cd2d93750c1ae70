/*
 * Turns a point in a particle's life and its random draw into one colour. The mode decides whether
 * time, the draw or both count. A gradient runs Sample once over its colour keys and once over its
 * alpha keys, so the two lists need not match in times or length.
 */
#include "platform/anim/ParticleColor.h"

#include <algorithm>

namespace engine {

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Keys may stand in any order: one pass finds the latest key at or before time and the earliest at
// or after it. With keys at 0.2 and 0.6, time 0.3 blends at t = 0.25.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value none, Get get) {
    if (keys.empty()) return none;
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        if (key.time <= time && (!before || key.time >= before->time)) before = &key;
        if (key.time >= time && (!after || key.time < after->time)) after = &key;
    }
    if (!before) return get(*after);
    // A key exactly at time is both neighbours; returning here avoids dividing by zero.
    if (!after || after->time <= before->time) return get(*before);
    const float t = (time - before->time) / (after->time - before->time);
    return get.Blend(get(*before), get(*after), t);
}

struct ColorOf {
    Color operator()(const GradientColorKey& key) const { return key.color; }
    static Color Blend(Color a, Color b, float t) { return Lerp(a, b, t); }
};

struct AlphaOf {
    float operator()(const GradientAlphaKey& key) const { return key.alpha; }
    static float Blend(float a, float b, float t) { return a + (b - a) * t; }
};

}  // namespace

Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    Color color = Sample(colorKeys, time, Color::White(), ColorOf{});
    color.a = Sample(alphaKeys, time, 1.0f, AlphaOf{});
    return color;
}

Color ParticleColor::Evaluate(float time, float random) const {
    random = std::clamp(random, 0.0f, 1.0f);
    switch (mode) {
        case ParticleColorMode::Color:
            return colorMin;
        case ParticleColorMode::TwoColors:
            return Lerp(colorMin, colorMax, random);
        case ParticleColorMode::Gradient:
            return gradientMin.Evaluate(time);
        case ParticleColorMode::TwoGradients:
            return Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), random);
        case ParticleColorMode::RandomColor:
            // The draw is the position, so the colour stays fixed over the life.
            return gradientMin.Evaluate(random);
    }
    return colorMin;
}

}  // namespace engine
