#pragma once

#include <vector>

#include "platform/render/Sprite.h"

namespace App {

// A looping flipbook: a list of sprites played once per Duration.
class ISpriteAnimatorConfig {
public:
    virtual ~ISpriteAnimatorConfig() = default;

    // Seconds of one loop.
    [[nodiscard]] virtual float Duration() const = 0;
    [[nodiscard]] virtual const std::vector<engine::Sprite>& Sprites() const = 0;
    // The sprite shown time seconds (not negative) after the animation began; nullptr when there
    // are no sprites. The pointer lives as long as the configuration.
    [[nodiscard]] virtual const engine::Sprite* GetSprite(float time) const = 0;
    // A time before which GetSprite answers for every later time as it does for time, so that a
    // caller stepping through time asks again only from there on. time itself promises nothing.
    [[nodiscard]] virtual float SameSpriteUntil(float time) const { return time; }
};

}  // namespace App
