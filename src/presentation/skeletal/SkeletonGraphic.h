#pragma once

#include <memory>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/ui/Graphic.h"

namespace engine {
class SkeletonData;
}

namespace Orvane {

// A skeleton drawn as an interface graphic: its shown frame fitted into the rectangle (centred,
// keeping the sprite's proportions), tinted by the colour. It steps its animation state each
// frame by the real frame time, so it keeps moving while the game is paused under a dialog.
// Frames are drawn unturned and unmirrored: clips meant for the interface face up.
class SkeletonGraphic final : public engine::Graphic {
public:
    SkeletonGraphic() { SetRaycastTarget(false); }

    // Builds the skeleton and its state (setup pose, no tracks); null clears both.
    void SetSkeletonData(std::shared_ptr<const engine::SkeletonData> data);
    [[nodiscard]] bool IsValid() const noexcept { return _skeleton != nullptr; }

    // Null until skeleton data is set.
    [[nodiscard]] engine::Skeleton* GetSkeleton() const noexcept { return _skeleton.get(); }
    [[nodiscard]] engine::AnimationState* GetAnimationState() const noexcept { return _state.get(); }

    // Advances the state by delta seconds (completions run here) and poses the skeleton.
    void UpdateAnimation(float delta);

    void Draw(engine::UIPainter& painter, const engine::PixelBox& box, float scale) override;

protected:
    void Update() override;

private:
    // Shared so that a completion listener that sets new data cannot free the state it runs in.
    std::shared_ptr<engine::AnimationState> _state;
    std::unique_ptr<engine::Skeleton> _skeleton;
};

}  // namespace Orvane
