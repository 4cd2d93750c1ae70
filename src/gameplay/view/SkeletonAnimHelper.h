#pragma once

#include <functional>
#include <string>

#include "platform/core/Vector.h"
#include "platform/scene/Component.h"

namespace engine {
class AnimationState;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace App {

// A stand-alone helper over the skeletal animation on its own object: plays clips on track 0,
// sets the skin and mirrors the skeleton toward a horizontal facing.
class SkeletonAnimHelper final : public engine::Component {
public:
    [[nodiscard]] engine::SkeletonAnimation* Animation() const { return _animation; }
    [[nodiscard]] engine::Vector2 Direction() const { return _direction; }
    // Mirrors the skeleton when the facing has a horizontal part and really changed.
    void SetDirection(engine::Vector2 direction);

    // The clip on track 0; complete (may be empty) runs at its completion. nullptr when the
    // clip or the skeleton is missing.
    engine::TrackEntry* PlayAnimByName(const std::string& anim, bool loop, std::function<void()> complete);
    void SetSkin(const std::string& skin);
    void UpdateDirection(engine::Vector2 lastDir);

protected:
    void Awake() override;

private:
    engine::SkeletonAnimation* _animation = nullptr;
    engine::AnimationState* _animationState = nullptr;
    engine::Vector2 _direction{0.0f, 0.0f};
};

}  // namespace App
