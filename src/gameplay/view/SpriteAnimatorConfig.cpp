#include "gameplay/view/SpriteAnimatorConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "gameplay/config/ConfigReader.h"
#include "platform/core/Json.h"

namespace App {

SpriteAnimatorConfig::SpriteAnimatorConfig(float duration, std::vector<engine::Sprite> sprites)
    : _duration(duration), _sprites(std::move(sprites)) {}

const engine::Sprite* SpriteAnimatorConfig::GetSprite(float time) const {
    const std::size_t count = _sprites.size();
    if (count == 0) {
        return nullptr;
    }
    const float frame = _duration / static_cast<float>(count);
    // A zero duration would divide by zero and a huge time would overflow the index: both fall
    // back to a defined frame instead.
    if (!(frame > 0.0f) || !std::isfinite(time) || time < 0.0f) {
        return &_sprites.front();
    }
    // In float, as the frame boundaries are authored; fmod is exact, so a long run still loops.
    const float step = std::floor(time / frame);
    if (!std::isfinite(step)) {
        return &_sprites.front();
    }
    // A whole step below 2^31 is held exactly by an integer, whose remainder is fmod's; the
    // integer one is far cheaper on the per-step path of every animated tile.
    const auto at = step < 2147483648.0f ? static_cast<std::size_t>(static_cast<std::uint32_t>(step) % count)
                                         : static_cast<std::size_t>(std::fmod(step, static_cast<float>(count)));
    return &_sprites[at < count ? at : count - 1];
}

float SpriteAnimatorConfig::SameSpriteUntil(float time) const {
    const std::size_t count = _sprites.size();
    const float frame = count != 0 ? _duration / static_cast<float>(count) : 0.0f;
    if (count == 0 || !(frame > 0.0f) || !std::isfinite(time) || time < 0.0f) {
        return time;
    }
    if (count == 1) {
        return std::numeric_limits<float>::infinity();
    }
    const float step = std::floor(time / frame);
    // Up to 2^24 the next whole step is exact in float; past it, promise nothing.
    if (!(step < 16777216.0f)) {
        return time;
    }
    const float until = (step + 1.0f) * frame * (1.0f - 1e-5f);
    return until > time ? until : time;
}

std::shared_ptr<Orvane::ConfigAsset> SpriteAnimatorConfig::FromJson(const engine::Json& data,
                                                                    Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto config = std::make_shared<SpriteAnimatorConfig>();
        reader.RequiredPositive(data, "duration", config->_duration);
        reader.RequiredSprites(data, "atlas", "sprites", config->_sprites);
        return std::shared_ptr<Orvane::ConfigAsset>(config);
    });
}

}  // namespace App
