#pragma once

#include <memory>
#include <optional>

#include "core/common/MoveDirection.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "platform/core/Vector.h"
#include "platform/scene/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace App {

class SkeletalHelper;

// Draws the hero tank with its skeletal animation: idle or move clips toward its facing,
// mirrored by the skeleton's scale, and the shoot clip on its own track. Redraws only when the
// facing or a flag changed since the last drawing. The skin is stored only.
class CharacterRenderer final : public engine::Component {
public:
    static constexpr int ShootTrackIndex = 1;

    CharacterRenderer();
    ~CharacterRenderer() override;

    // Template value: the skeletal animation on this object or a child.
    void SetAnimation(engine::SkeletonAnimation* animation) { _animation = animation; }

    [[nodiscard]] CharacterSkin Skin() const { return _skin; }
    void SetSkin(CharacterSkin skin);
    [[nodiscard]] bool IsInvincible() const { return _invincible; }
    void SetIsInvincible(bool value);
    [[nodiscard]] bool IsGhosting() const { return _ghosting; }
    void SetIsGhosting(bool value);
    [[nodiscard]] bool IsMoving() const { return _moving; }
    void SetIsMoving(bool value);
    // The raw direction; zero while idle.
    [[nodiscard]] engine::Vector2 Direction() const { return _direction; }
    void SetDirection(engine::Vector2 value);
    // The last non-zero direction drawn, if any.
    [[nodiscard]] const std::optional<engine::Vector2>& LastDirection() const { return _lastDirection; }
    // The facing last drawn, if any.
    [[nodiscard]] const std::optional<Orvane::MoveDirection>& Facing() const { return _moveDirection; }

    void UpdateDisplay();
    // Draws unconditionally. Throws std::out_of_range ("direction") for a value outside the four.
    void UpdateDisplay(bool invincible, bool ghosting, bool moving, Orvane::MoveDirection direction);
    // The shoot clip toward the last facing on its own track. Throws std::out_of_range
    // ("direction") before anything was drawn.
    void PlayShootAnimation();
    void PlayDieAnimation();
    void StunComplete();
    void PlayStunAnimation() {}
    void PlayJumpAnimation() {}
    void UpdateSkin() {}

protected:
    void Awake() override;

private:
    SkeletalHelper* Helper();

    engine::SkeletonAnimation* _animation = nullptr;
    bool _initialized = false;
    std::unique_ptr<SkeletalHelper> _skeletalHelper;
    CharacterSkin _skin = CharacterSkin::Zoro;
    bool _invincible = false;
    std::optional<bool> _lastInvincible;
    bool _ghosting = false;
    std::optional<bool> _lastGhosting;
    bool _moving = false;
    std::optional<bool> _lastMoving;
    engine::Vector2 _direction{0.0f, 0.0f};
    std::optional<engine::Vector2> _lastDirection;
    std::optional<Orvane::MoveDirection> _moveDirection;
};

}  // namespace App
