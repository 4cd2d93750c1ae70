/*
 * Awake reads the particle system's colours, passes them through Halve, which works on a copy, and
 * writes the results back.
 */
#include "presentation/widgets/ParticleAlphaBlend.h"

#include <stdexcept>
#include <string>

#include "platform/anim/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace Orvane {
namespace {
// For example (1, 0.5, 0.2) with alpha 1 becomes (0.5, 0.25, 0.1) with alpha 1.
engine::Color HalveColor(engine::Color c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }
}  // namespace

engine::ParticleColor ParticleAlphaBlend::Halve(const engine::ParticleColor& color) {
    engine::ParticleColor result = color;
    switch (color.mode) {
        case engine::ParticleColorMode::Color:
        case engine::ParticleColorMode::TwoColors:
            // Both fields are halved in either mode, so a single colour needs no case of its own.
            result.colorMin = HalveColor(color.colorMin);
            result.colorMax = HalveColor(color.colorMax);
            break;
        case engine::ParticleColorMode::Gradient:
            // Changes the keys in the copy, not the argument; the rest of the gradient keeps its
            // values.
            for (auto& key : result.gradientMin.colorKeys) key.color = HalveColor(key.color);
            break;
        default:
            throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'mode') " +
                                    std::to_string(static_cast<int>(color.mode)));
    }
    return result;
}

void ParticleAlphaBlend::Awake() {
    auto* particles = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (particles == nullptr) return;
    // A start colour in an unsupported mode throws here, before the system has been changed.
    particles->SetStartColor(Halve(particles->StartColor()));
    if (particles->ColorOverLifetimeEnabled()) particles->SetColorOverLifetime(Halve(particles->ColorOverLifetime()));
}

}  // namespace Orvane
