#pragma once

#include "platform/anim/ParticleColor.h"
#include "platform/scene/Component.h"

namespace Orvane {

// Darkens the colours of the particle system on its object by half (alpha kept), once, when it
// is created: the start colour, and the colour over lifetime when that module is enabled.
class ParticleAlphaBlend final : public engine::Component {
public:
    // The colour with red, green and blue halved. Throws std::out_of_range ("mode" and its value)
    // for the two-gradient and random-colour modes.
    [[nodiscard]] static engine::ParticleColor Halve(const engine::ParticleColor& color);

protected:
    void Awake() override;
};

}  // namespace Orvane
