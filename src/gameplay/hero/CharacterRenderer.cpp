/*
 * Turns the hero's direction and flags into skeleton clips and skips drawings that would change
 * nothing. The direction and flag setters store their value and call UpdateDisplay(), which
 * settles the facing, compares it and the flags with the last drawing, and hands a difference to
 * the overload that picks clip and mirroring. Idle, move and die clips share track 0, while shots
 * have their own track. A shot takes its clip from the facing remembered by UpdateDisplay().
 */
#include "gameplay/hero/CharacterRenderer.h"

#include <stdexcept>
#include <string>

#include "gameplay/view/SkeletalHelper.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

namespace App {

CharacterRenderer::CharacterRenderer() = default;
CharacterRenderer::~CharacterRenderer() = default;

void CharacterRenderer::Awake() {
    if (_animation == nullptr) {
        _animation = GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    Helper();
    UpdateDisplay();
}

SkeletalHelper* CharacterRenderer::Helper() {
    // The helper is built once with the pointer held at that time, so _animation must be set
    // before the first call; Awake keeps to that order.
    if (!_initialized) {
        _initialized = true;
        _skeletalHelper = std::make_unique<SkeletalHelper>(_animation);
    }
    return _skeletalHelper.get();
}

void CharacterRenderer::SetSkin(CharacterSkin skin) {
    if (_skin != skin) {
        _skin = skin;
    }
}

void CharacterRenderer::SetIsInvincible(bool value) {
    _invincible = value;
    UpdateDisplay();
}

void CharacterRenderer::SetIsGhosting(bool value) {
    _ghosting = value;
    UpdateDisplay();
}

void CharacterRenderer::SetIsMoving(bool value) {
    _moving = value;
    UpdateDisplay();
}

void CharacterRenderer::SetDirection(engine::Vector2 value) {
    _direction = value;
    UpdateDisplay();
}

void CharacterRenderer::UpdateDisplay() {
    engine::Vector2 direction = _direction;
    // A direction shorter than about 0.00001 counts as idle and keeps the former one: after (-1,
    // 0), a zero leaves the tank facing as before. With nothing drawn yet, the value is used as it
    // is.
    if (_direction.SqrMagnitude() < 1e-10f && _lastDirection) {
        direction = *_lastDirection;
    } else {
        _lastDirection = _direction;
    }
    const Orvane::MoveDirection facing =
        Orvane::MoveDirectionExtensions::ToMoveDirection(direction).value_or(Orvane::MoveDirection::Down);
    // The remembered values start empty and an empty optional equals no value, so the first call
    // gets past this test and draws.
    if (_moveDirection == facing && _lastInvincible == _invincible && _lastGhosting == _ghosting &&
        _lastMoving == _moving) {
        return;
    }
    _lastInvincible = _invincible;
    _lastGhosting = _ghosting;
    _lastMoving = _moving;
    _moveDirection = facing;
    UpdateDisplay(_invincible, _ghosting, _moving, facing);
}

void CharacterRenderer::UpdateDisplay(bool invincible, bool ghosting, bool moving, Orvane::MoveDirection direction) {
    // Ghosting and invincibility both force the idle clip, even while the tank moves.
    const bool move = moving && !ghosting && !invincible;
    std::string animation;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // One clip per axis serves two facings: Left and Down show it as it is, Right flips x and Up
    // flips y. Both scales are set on each drawing, or the flip of the former facing would remain.
    switch (direction) {
        case Orvane::MoveDirection::Left:
            animation = move ? "Move Ngang" : "Idle Ngang";
            break;
        case Orvane::MoveDirection::Right:
            animation = move ? "Move Ngang" : "Idle Ngang";
            scaleX = -1.0f;
            break;
        case Orvane::MoveDirection::Up:
            animation = move ? "Move Doc" : "Idle Doc";
            scaleY = -1.0f;
            break;
        case Orvane::MoveDirection::Down:
            animation = move ? "Move Doc" : "Idle Doc";
            break;
        default:
            throw std::out_of_range("direction");
    }
    SkeletalHelper* helper = Helper();
    // A redraw for a mere flag change also ends a shot clip that is still playing.
    helper->ClearTrack(ShootTrackIndex);
    helper->Play(animation, 0, true, nullptr);
    helper->SetScaleX(scaleX);
    helper->SetScaleY(scaleY);
}

void CharacterRenderer::PlayShootAnimation() {
    if (!_moveDirection) {
        throw std::out_of_range("direction");
    }
    std::string animation;
    switch (*_moveDirection) {
        case Orvane::MoveDirection::Left:
        case Orvane::MoveDirection::Right:
            animation = "Attack Ngang";
            break;
        case Orvane::MoveDirection::Up:
        case Orvane::MoveDirection::Down:
            animation = "Attack Doc";
            break;
        default:
            throw std::out_of_range("direction");
    }
    SkeletalHelper* helper = Helper();
    helper->ClearTrack(ShootTrackIndex);
    helper->Play(animation, ShootTrackIndex, false, [helper] { helper->ClearTrack(ShootTrackIndex); });
}

// Shares track 0 with the idle and move clips, so a later redraw would replace it.
void CharacterRenderer::PlayDieAnimation() { Helper()->Play("Die", 0, false, nullptr); }

// Bypasses the remembered facing and flags, so UpdateDisplay() draws over this pose only once one
// of them differs from the last drawing it made.
void CharacterRenderer::StunComplete() { UpdateDisplay(false, false, false, Orvane::MoveDirection::Down); }

}  // namespace App
