/*
 * Plays clips and mirrors the skeleton through two pointers that Awake caches. Awake has to run
 * first: until then the other methods reach no skeleton, and PlayAnimByName answers nullptr.
 * SetDirection stores the new facing, then hands the old one to UpdateDirection, which decides
 * whether to mirror.
 */
#include "gameplay/view/SkeletonAnimHelper.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

namespace App {

void SkeletonAnimHelper::Awake() {
    _animation = GetGameObject().GetComponent<engine::SkeletonAnimation>();
    // The component's own Awake may come later, so the skeleton is built here before its animation
    // state is cached.
    if (_animation != nullptr && !_animation->IsValid() && _animation->SkeletonDataAsset() != nullptr) {
        _animation->Initialize(false);
    }
    _animationState = _animation == nullptr ? nullptr : _animation->GetAnimationState();
}

void SkeletonAnimHelper::SetDirection(engine::Vector2 direction) {
    const engine::Vector2 old = _direction;
    _direction = direction;
    UpdateDirection(old);
}

void SkeletonAnimHelper::UpdateDirection(engine::Vector2 lastDir) {
    const float dx = _direction.x - lastDir.x;
    const float dy = _direction.y - lastDir.y;
    // A vertical facing keeps the last mirroring: going from (1, 0) to (0, 1) leaves the scale at
    // 1, and then (-1, 0) sets it to -1. The squared threshold ignores changes shorter than about
    // 0.00001.
    if (_direction.x == 0.0f || dx * dx + dy * dy < 1e-10f) {
        return;
    }
    if (_animation != nullptr && _animation->GetSkeleton() != nullptr) {
        _animation->GetSkeleton()->SetScaleX(_direction.x > 0.0f ? 1.0f : -1.0f);
    }
}

engine::TrackEntry* SkeletonAnimHelper::PlayAnimByName(const std::string& anim, bool loop,
                                                       std::function<void()> complete) {
    if (_animationState == nullptr) {
        return nullptr;
    }
    engine::TrackEntry* entry = _animationState->SetAnimation(0, anim, loop);
    if (entry != nullptr && complete) {
        entry->OnComplete([complete = std::move(complete)](engine::TrackEntry&) { complete(); });
    }
    return entry;
}

void SkeletonAnimHelper::SetSkin(const std::string& skin) {
    if (_animation != nullptr && _animation->GetSkeleton() != nullptr) {
        _animation->GetSkeleton()->SetSkin(skin);
    }
}

}  // namespace App
