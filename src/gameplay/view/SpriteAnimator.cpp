/*
 * Picks a looping frame from an elapsed time supplied by the caller; it keeps no clock, so the
 * picture changes only when SetElapsed is called.
 */
#include "gameplay/view/SpriteAnimator.h"

#include <cmath>
#include <cstdint>

#include "platform/render/SpriteRenderer.h"

namespace App {

float SpriteAnimator::Duration() const {
    return _sprites.empty() ? 0.0f : _frameDuration * static_cast<float>(_sprites.size());
}

void SpriteAnimator::SetElapsed(float elapsed) {
    _elapsed = elapsed;
    if (_sprites.empty()) {
        return;
    }
    std::int64_t frame = 0;
    if (_frameDuration > 0.0f && elapsed > 0.0f) {
        const float frames = std::floor(elapsed / _frameDuration);
        // Saturate instead of overflowing on huge times.
        frame = frames < 2147483647.0f ? static_cast<std::int64_t>(frames) : 2147483647;
    }
    // With 4 sprites of 0.1 seconds, 0.65 gives frame 6, and 6 % 4 shows sprite 2.
    const std::size_t index = static_cast<std::size_t>(frame % static_cast<std::int64_t>(_sprites.size()));
    if (_renderer != nullptr) {
        _renderer->SetSprite(_sprites[index]);
    }
}

}  // namespace App
