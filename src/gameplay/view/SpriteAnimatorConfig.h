#pragma once

#include <memory>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "gameplay/view/ISpriteAnimatorConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// A flipbook authored as an asset ("type": "SpriteAnimatorConfig"):
//   {"duration": 0.8, "atlas": "sprites/tiles.json", "sprites": ["365", "366"]}
// duration (seconds of one loop) must be above 0; the atlas path is below the asset root and
// every sprite must be in it.
class SpriteAnimatorConfig : public ISpriteAnimatorConfig, public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "SpriteAnimatorConfig";

    SpriteAnimatorConfig() = default;
    SpriteAnimatorConfig(float duration, std::vector<engine::Sprite> sprites);

    [[nodiscard]] float Duration() const override { return _duration; }
    [[nodiscard]] const std::vector<engine::Sprite>& Sprites() const override { return _sprites; }
    // With n sprites: the one at floor(time / (Duration / n)) mod n, so the list plays once per
    // Duration and loops; nullptr for no sprites. A negative or non-finite time, or a duration
    // that is not above 0, shows the first sprite.
    [[nodiscard]] const engine::Sprite* GetSprite(float time) const override;
    // Short of the next frame boundary by a margin far above the rounding of GetSprite's
    // division, so no time before it can round onto the boundary.
    [[nodiscard]] float SameSpriteUntil(float time) const override;

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    float _duration = 0.0f;
    std::vector<engine::Sprite> _sprites;
};

}  // namespace App
