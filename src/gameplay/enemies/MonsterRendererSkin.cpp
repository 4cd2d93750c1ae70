/*
 * Turns a facing and an action into a clip name, a mirroring and a track on the skeletal
 * animation. Awake finds the animation, builds the helper once and pushes the skin and the facing
 * to it; SetSkin and SetDirection push again only when the value differs. Body clips play on track
 * 0 and the shoot clip on its own track above it. Attack and spawn clips hand back to the move
 * clip through UpdateDisplay, which is virtual, so a derived look decides what follows them.
 */
#include "gameplay/enemies/MonsterRendererSkin.h"

#include <stdexcept>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/scene/GameObject.h"

namespace App {
namespace {

// Marked noreturn, so no default branch below can leave its switch with a null clip pointer, which
// Play would then dereference.
[[noreturn]] void ThrowDirection() { throw std::out_of_range("value"); }

// What one facing needs. clip points at a string inside _clips instead of copying it, so a Pose is
// used up within the call that fills it.
struct Pose {
    const std::string* clip;
    float scaleX;
    float scaleY;
};

}  // namespace

void MonsterRendererSkin::Awake() {
    // An animation given through SetAnimation wins; the search runs only when none was set.
    if (_animation == nullptr) {
        _animation = GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    }
    // The helper has to exist first: both updates skip their drawing while _helper is null.
    Initialize();
    UpdateSkin();
    UpdateDisplay();
}

void MonsterRendererSkin::SetSkin(const std::string& skin) {
    if (skin == _skin) {
        return;
    }
    _skin = skin;
    Initialize();
    UpdateSkin();
}

void MonsterRendererSkin::SetDirection(Orvane::MoveDirection direction) {
    if (direction == _direction) {
        return;
    }
    _direction = direction;
    Initialize();
    UpdateDisplay();
}

// The body runs once, so _animation must be set before the first call: a later SetAnimation
// changes the pointer but not the helper already built on the old one.
void MonsterRendererSkin::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    _helper = std::make_unique<SkeletalHelper>(_animation);
}

void MonsterRendererSkin::UpdateSkin() {
    if (_helper != nullptr) {
        _helper->SetSkin(_skin);
    }
}

// Reads the skeleton asset directly, so it needs no helper and works before Initialize; with no
// animation or no asset the list is empty.
std::vector<std::string> MonsterRendererSkin::Skins() const {
    if (_animation == nullptr || _animation->SkeletonDataAsset() == nullptr) {
        return {};
    }
    return _animation->SkeletonDataAsset()->SkinNames();
}

std::vector<std::string> MonsterRendererSkin::Animations() const {
    if (_animation == nullptr || _animation->SkeletonDataAsset() == nullptr) {
        return {};
    }
    return _animation->SkeletonDataAsset()->ClipNames();
}

void MonsterRendererSkin::UpdateDisplay() {
    using Orvane::MoveDirection;
    Pose pose{};
    switch (_direction) {
        case MoveDirection::Left:
            pose = {&_clips.moveSide, 1.0f, 1.0f};
            break;
        case MoveDirection::Right:
            pose = {&_clips.moveSide, -1.0f, 1.0f};
            break;
        case MoveDirection::Up:
            pose = {&_clips.moveUp, 1.0f, -1.0f};
            break;
        case MoveDirection::Down:
            pose = {&_clips.moveDown, 1.0f, 1.0f};
            break;
        default:
            ThrowDirection();
    }
    // Tested after the switch, so an invalid facing throws even when there is no helper to draw
    // with.
    if (_helper == nullptr) {
        return;
    }
    // Ends an unfinished shot, whose clip was chosen for the earlier facing and would go on
    // playing over the new move clip.
    _helper->ClearTrack(ShootTrackIndex);
    _helper->SetScaleX(pose.scaleX);
    _helper->SetScaleY(pose.scaleY);
    _helper->Play(*pose.clip, 0, true, {});
}

void MonsterRendererSkin::OnBegin(bool) {}

void MonsterRendererSkin::ResetState() {
    if (_helper != nullptr) {
        _helper->ClearTracks();
    }
    UpdateDisplay();
}

void MonsterRendererSkin::PlayDieAnimation() {
    using Orvane::MoveDirection;
    Pose pose{};
    switch (_direction) {
        case MoveDirection::Left:
            pose = {&_clips.dieSide, 1.0f, 1.0f};
            break;
        case MoveDirection::Right:
            pose = {&_clips.dieSide, -1.0f, 1.0f};
            break;
        case MoveDirection::Up:
            pose = {&_clips.dieUp, 1.0f, 1.0f};
            break;
        case MoveDirection::Down:
            pose = {&_clips.dieDown, 1.0f, 1.0f};
            break;
        default:
            ThrowDirection();
    }
    if (_helper == nullptr) {
        return;
    }
    _helper->SetScaleX(pose.scaleX);
    _helper->SetScaleY(pose.scaleY);
    // The completion is empty, so unlike attack and spawn nothing here brings the move clip back;
    // the next turn or ResetState does.
    _helper->Play(*pose.clip, 0, false, {});
}

void MonsterRendererSkin::PlayAttackAnimation(std::function<void()> onComplete) {
    using Orvane::MoveDirection;
    Pose pose{};
    switch (_direction) {
        case MoveDirection::Left:
            pose = {&_clips.attackSide, 1.0f, 1.0f};
            break;
        case MoveDirection::Right:
            pose = {&_clips.attackSide, -1.0f, 1.0f};
            break;
        case MoveDirection::Up:
            pose = {&_clips.attackUp, 1.0f, 1.0f};
            break;
        case MoveDirection::Down:
            pose = {&_clips.attackDown, 1.0f, 1.0f};
            break;
        default:
            ThrowDirection();
    }
    // Without a helper the call ends here and onComplete is not run.
    if (_helper == nullptr) {
        return;
    }
    _helper->SetScaleX(pose.scaleX);
    _helper->SetScaleY(pose.scaleY);
    _helper->Play(*pose.clip, 0, false, [this, onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
        // Comes after onComplete and reads the facing anew, so a turn made inside the callback is
        // shown.
        UpdateDisplay();
    });
}

void MonsterRendererSkin::PLaySpawnAnimation(std::function<void()> onComplete) {
    using Orvane::MoveDirection;
    // One clip serves all four facings, so only Right differs, by its mirroring.
    float scaleX = 1.0f;
    switch (_direction) {
        case MoveDirection::Left:
        case MoveDirection::Up:
        case MoveDirection::Down:
            break;
        case MoveDirection::Right:
            scaleX = -1.0f;
            break;
        default:
            ThrowDirection();
    }
    if (_helper == nullptr) {
        return;
    }
    _helper->SetScaleX(scaleX);
    // Undoes the vertical -1 that UpdateDisplay leaves behind for Up.
    _helper->SetScaleY(1.0f);
    _helper->Play(_clips.spawnDown, 0, false, [this, onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
        UpdateDisplay();
    });
}

// Sets no scale, so the mirroring already in force applies to the shot too: facing Right,
// UpdateDisplay left scaleX at -1, and attackSide shows mirrored.
void MonsterRendererSkin::PlayShootAnimation() {
    using Orvane::MoveDirection;
    const std::string* clip = nullptr;
    switch (_direction) {
        case MoveDirection::Left:
        case MoveDirection::Right:
            clip = &_clips.attackSide;
            break;
        case MoveDirection::Up:
            clip = &_clips.attackUp;
            break;
        case MoveDirection::Down:
            clip = &_clips.attackDown;
            break;
        default:
            ThrowDirection();
    }
    if (_helper == nullptr) {
        return;
    }
    _helper->ClearTrack(ShootTrackIndex);
    // Clearing the track at the end stops the finished clip from covering the move clip below it.
    _helper->Play(*clip, ShootTrackIndex, false, [this] { _helper->ClearTrack(ShootTrackIndex); });
}

}  // namespace App
