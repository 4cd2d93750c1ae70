/*
 * Drives a skeletal-animation component that may not have built its skeleton yet. Calls that touch
 * the skeleton or its tracks pass through EnsureSkeleton first and do nothing when it fails. The
 * skin name and scales are also stored here, so they can be set before a skeleton exists and
 * SetData can draw on them when it swaps the asset.
 */
#include "gameplay/view/SkeletalHelper.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"

namespace App {

SkeletalHelper::SkeletalHelper(engine::SkeletonAnimation* animation) : _animation(animation) {}

bool SkeletalHelper::EnsureSkeleton() {
    if (_animation == nullptr) {
        return false;
    }
    // Builds only when there is no valid skeleton and an asset is assigned, so repeated calls keep
    // the running animation.
    if (!_animation->IsValid() && _animation->SkeletonDataAsset() != nullptr) {
        _animation->Initialize(false);
    }
    return _animation->IsValid();
}

void SkeletalHelper::SetSkin(std::optional<std::string> skin) {
    _skin = std::move(skin);
    UpdateSkin();
}

void SkeletalHelper::UpdateSkin() {
    if (!_skin || !EnsureSkeleton()) {
        return;
    }
    engine::Skeleton* skeleton = _animation->GetSkeleton();
    // An unknown name leaves the shown skin as it is, but _skin keeps it, so SetData can try it
    // against the next asset.
    if (skeleton->Data().FindSkin(*_skin) != nullptr) {
        skeleton->SetSkin(*_skin);
    }
}

void SkeletalHelper::SetScaleX(float value) {
    _scaleX = value;
    if (EnsureSkeleton()) {
        _animation->GetSkeleton()->SetScaleX(value);
    }
}

void SkeletalHelper::SetScaleY(float value) {
    _scaleY = value;
    if (EnsureSkeleton()) {
        _animation->GetSkeleton()->SetScaleY(value);
    }
}

engine::TrackEntry* SkeletalHelper::Play(const std::string& name, bool loop, std::function<void()> onComplete) {
    return Play(name, 0, loop, std::move(onComplete));
}

engine::TrackEntry* SkeletalHelper::Play(const std::string& name, int trackIndex, bool loop,
                                         std::function<void()> onComplete) {
    if (!EnsureSkeleton()) {
        return nullptr;
    }
    engine::TrackEntry* entry = _animation->GetAnimationState()->SetAnimation(trackIndex, name, loop);
    if (entry != nullptr && onComplete) {
        // The callback hangs on this entry alone; a later Play on the same track brings its own.
        entry->OnComplete([onComplete = std::move(onComplete)](engine::TrackEntry&) { onComplete(); });
    }
    return entry;
}

void SkeletalHelper::ClearTrack(int trackIndex) {
    if (!EnsureSkeleton()) {
        return;
    }
    _animation->GetAnimationState()->ClearTrack(trackIndex);
    // The reset covers the whole skeleton, whichever track was cleared.
    _animation->GetSkeleton()->SetToSetupPose();
}

void SkeletalHelper::ClearTracks() {
    if (!EnsureSkeleton()) {
        return;
    }
    _animation->GetAnimationState()->ClearTracks();
    _animation->GetSkeleton()->SetToSetupPose();
}

void SkeletalHelper::SetData(std::shared_ptr<const engine::SkeletonData> data) {
    if (_animation == nullptr) {
        return;
    }
    // Playback and scale are read before the swap, because the forced Initialize below rebuilds
    // what they are read from.
    std::optional<std::string> clip;
    bool loop = false;
    float time = 0.0f;
    float scaleX = _scaleX;
    if (EnsureSkeleton()) {
        if (const engine::TrackEntry* current = _animation->GetAnimationState()->GetCurrent(0)) {
            clip = current->AnimationName();
            loop = current->Loop();
            time = current->TrackTime();
        }
        // The live skeleton's scale wins over the stored one, which serves only when no skeleton
        // could be built.
        scaleX = _animation->GetSkeleton()->ScaleX();
    }
    _animation->SetSkeletonData(std::move(data));
    _animation->Initialize(true);
    SetScaleX(scaleX);
    UpdateSkin();
    if (clip && EnsureSkeleton()) {
        // The clip restarts as a new entry, so its time is put back by hand, and a completion
        // callback given to Play is not carried over. A clip absent from the new data is skipped.
        if (engine::TrackEntry* entry = _animation->GetAnimationState()->SetAnimation(0, *clip, loop)) {
            entry->SetTrackTime(time);
        }
    }
}

}  // namespace App
