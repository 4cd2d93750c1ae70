#pragma once

#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace App {

// Shows the frame of a sprite list that a given elapsed time falls on, looping over the list.
class SpriteAnimator final : public engine::Component {
public:
    // The template's values: frames in order, the renderer that shows them (not owned; on this
    // object or below), and seconds per frame (above 0).
    void SetSprites(std::vector<engine::Sprite> sprites) { _sprites = std::move(sprites); }
    void SetRenderer(engine::SpriteRenderer* renderer) { _renderer = renderer; }
    void SetFrameDuration(float seconds) { _frameDuration = seconds; }

    // Seconds of one loop: frame duration times the number of frames; 0 without frames.
    [[nodiscard]] float Duration() const;

    [[nodiscard]] float Elapsed() const { return _elapsed; }
    // Stores the time and shows frame floor(elapsed / frame duration) modulo the frame count.
    // Without frames nothing is shown; a negative time or a frame duration of 0 shows frame 0.
    void SetElapsed(float elapsed);

private:
    std::vector<engine::Sprite> _sprites;
    engine::SpriteRenderer* _renderer = nullptr;
    float _frameDuration = 0.1f;
    float _elapsed = 0.0f;
};

}  // namespace App
