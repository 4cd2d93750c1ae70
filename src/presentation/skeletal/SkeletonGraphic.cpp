/*
 * Plays skeleton clips in the interface: Update advances the state and poses the skeleton, then
 * Draw poses it again and paints the sprite it finds. State and skeleton are set and cleared
 * together.
 */
#include "presentation/skeletal/SkeletonGraphic.h"

#include <algorithm>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIPainter.h"

namespace Orvane {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const engine::SkeletonData> data) {
    if (!data) {
        _state.reset();
        _skeleton.reset();
        return;
    }
    _state = std::make_shared<engine::AnimationState>(data);
    _skeleton = std::make_unique<engine::Skeleton>(std::move(data));
}

void SkeletonGraphic::UpdateAnimation(float delta) {
    if (!_state) return;
    // The local copy keeps the state alive while completions run. If one of them swaps or clears
    // the data, the old state must not pose the new skeleton.
    const auto state = _state;
    state->Update(delta);
    if (_state == state && _skeleton) state->Apply(*_skeleton);
}

void SkeletonGraphic::Update() { UpdateAnimation(engine::Time::UnscaledDeltaTime()); }

void SkeletonGraphic::Draw(engine::UIPainter& painter, const engine::PixelBox& box, float) {
    if (!_state || !_skeleton) return;
    // Tracks set since the last update show at once.
    _state->Apply(*_skeleton);
    const engine::Sprite* sprite = _skeleton->FindSprite();
    if (sprite == nullptr || sprite->texture == nullptr || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    // The smaller ratio wins: a 50 by 100 sprite in a 200 by 200 box gets fit 2, so it is drawn
    // 100 by 200, 50 in from the left.
    const float fit = std::min(box.width / static_cast<float>(sprite->rect.width),
                               box.height / static_cast<float>(sprite->rect.height));
    if (fit <= 0.0f) return;
    const float width = sprite->rect.width * fit;
    const float height = sprite->rect.height * fit;
    painter.Draw(*sprite->texture, sprite->rect,
                 {box.x + (box.width - width) * 0.5f, box.y + (box.height - height) * 0.5f, width, height}, GetColor());
}

}  // namespace Orvane
