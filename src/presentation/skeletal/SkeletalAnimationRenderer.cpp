/*
 * Drives one skeleton component: it dresses it in skins, faces it left or right and plays clips by
 * configured id. Skins and the update interval may be set before Awake, which applies the stored
 * values and creates the updater; later changes take effect at once. Clip ids are resolved through
 * Find to a config that gives the track and looping, paired with the name of the clip in the
 * skeleton.
 */
#include "presentation/skeletal/SkeletalAnimationRenderer.h"

#include <cmath>
#include <stdexcept>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "presentation/skeletal/SkeletalAnimationConfigs.h"
#include "presentation/skeletal/SkeletalAnimationUpdater.h"

namespace Orvane {
namespace {

// The component's skeleton, built from its asset when the component has not awoken yet.
engine::Skeleton* SkeletonOf(engine::SkeletonAnimation* animation) {
    if (animation == nullptr) return nullptr;
    // Lets a caller use the skeleton before the component's own Awake, whichever of the two
    // objects wakes first.
    if (!animation->IsValid()) animation->Initialize(false);
    return animation->GetSkeleton();
}

}  // namespace

void SkeletalAnimationRenderer::SetAnimation(engine::SkeletonAnimation* animation) { _animation = animation; }

void SkeletalAnimationRenderer::Awake() {
    auto* skeleton = SkeletonOf(_animation.Get());
    if (_skin) {
        if (skeleton == nullptr || !skeleton->Data().FindSkin(*_skin)) {
            // An unknown single skin is dropped quietly here, whereas ApplySkins would throw for
            // it. A bad name in _skins still throws from Awake.
            _skin.reset();
        } else {
            skeleton->SetSkin(*_skin);
        }
    }
    ApplySkins();
    _updater = std::make_unique<SkeletalAnimationUpdater>(_animation.Get());
    if (_interval) {
        _updater->SetUpdateInterval(*_interval);
    }
    // Set last, because SetUpdateInterval and ProcessUpdate use _updater without a null check once
    // this is true.
    _initialized = true;
}

void SkeletalAnimationRenderer::SetSkinName(std::optional<std::string> skin) {
    if (skin == _skin) return;
    _skin = std::move(skin);
    if (_initialized) ApplySkins();
}

void SkeletalAnimationRenderer::SetSkins(std::optional<std::vector<std::string>> skins) {
    if (skins == _skins) return;
    _skins = std::move(skins);
    if (_initialized) ApplySkins();
}

void SkeletalAnimationRenderer::ApplySkins() {
    auto* animation = _animation.Get();
    auto* skeleton = SkeletonOf(animation);
    if (skeleton == nullptr) return;
    const auto& data = skeleton->Data();
    std::shared_ptr<const engine::Skin> skin;
    // The list takes precedence over the single skin. Its parts are gathered in a new skin, so the
    // skins shared through the skeleton data are not altered.
    if (_skins && !_skins->empty()) {
        auto mixed = std::make_shared<engine::Skin>("_mixed-skin");
        for (const auto& name : *_skins) {
            auto part = data.FindSkin(name);
            if (!part) {
                throw std::invalid_argument("Value cannot be null. (Parameter 'skin'): no skin named " + name);
            }
            mixed->AddSkin(*part);
        }
        skin = std::move(mixed);
    } else if (_skin) {
        skin = data.FindSkin(*_skin);
        if (!skin) {
            throw std::invalid_argument("Invalid skin: " + *_skin);
        }
    }
    // With neither a list nor a name, the skeleton keeps the skin it has; clearing the name does
    // not undress it.
    if (!skin) return;
    skeleton->SetSkin(std::move(skin));
    // Slots return to their setup attachments so that these come from the new skin. The update by
    // zero seconds then poses the skeleton again without advancing the clip, and LateUpdate
    // refreshes what is drawn in the same frame.
    skeleton->SetSlotsToSetupPose();
    animation->UpdateAnimation(0.0f);
    animation->LateUpdate();
}

std::vector<std::string> SkeletalAnimationRenderer::AvailableSkins() const {
    auto* animation = _animation.Get();
    if (animation == nullptr || !animation->SkeletonDataAsset()) return {};
    return animation->SkeletonDataAsset()->SkinNames();
}

std::vector<std::string> SkeletalAnimationRenderer::AvailableAnimations() const {
    auto* animation = _animation.Get();
    if (animation == nullptr || !animation->SkeletonDataAsset()) return {};
    return animation->SkeletonDataAsset()->ClipNames();
}

// Skins are set here by SetSkinName and SetSkins; through the interface no id is taken.
bool SkeletalAnimationRenderer::SetSkin(std::string_view) { return false; }

void SkeletalAnimationRenderer::SetDirection(std::optional<MoveDirection> direction) {
    if (!direction || (*direction != MoveDirection::Left && *direction != MoveDirection::Right)) return;
    auto* skeleton = SkeletonOf(_animation.Get());
    if (skeleton == nullptr) return;
    const bool flipped = *direction == MoveDirection::Left;
    // Working from the magnitude keeps the size and makes repeated calls harmless. A scale of 0.5
    // facing Left becomes -0.5, or 0.5 when _isReversedX is set, and a second Left gives the same
    // result.
    const float magnitude = std::fabs(skeleton->ScaleX());
    skeleton->SetScaleX(flipped != _isReversedX ? -magnitude : magnitude);
}

const SkeletalAnimationRenderer::Config* SkeletalAnimationRenderer::Find(std::string_view id) const {
    for (const auto& entry : _configs) {
        // The first match wins, so a later entry with the same id is not reached. Entries without
        // a config are skipped.
        if (entry.config && entry.config->Id() == id) return &entry;
    }
    return nullptr;
}

bool SkeletalAnimationRenderer::PlayAnimation(std::string_view id, std::function<void()> callback) {
    const Config* entry = Find(id);
    auto* animation = _animation.Get();
    if (entry == nullptr || animation == nullptr) return false;
    // Called for its side effect: it initializes the component if needed, so that the animation
    // state can exist.
    SkeletonOf(animation);
    auto* state = animation->GetAnimationState();
    if (state == nullptr) return false;
    auto* track = state->SetAnimation(entry->config->Track(), entry->animation, entry->config->IsLoop());
    if (track == nullptr) return false;
    if (callback) {
        // The callback belongs to this track entry, so it is not carried over to the next clip
        // played on the track.
        track->OnComplete([callback = std::move(callback)](engine::TrackEntry&) { callback(); });
    }
    return true;
}

bool SkeletalAnimationRenderer::ClearAnimation(std::string_view id) {
    const Config* entry = Find(id);
    if (entry == nullptr) return false;
    auto* animation = _animation.Get();
    if (auto* skeleton = SkeletonOf(animation)) {
        animation->GetAnimationState()->ClearTrack(entry->config->Track());
        // Clearing a track leaves the skeleton in its last pose, so the pose is reset as well.
        // This covers the whole skeleton, not just the parts the clip moved.
        skeleton->SetToSetupPose();
    }
    return true;
}

void SkeletalAnimationRenderer::SetUpdateInterval(float interval) {
    // Remembered because the updater does not exist before Awake, which passes the value on.
    _interval = interval;
    if (_initialized) _updater->SetUpdateInterval(interval);
}

void SkeletalAnimationRenderer::ProcessUpdate(float delta) {
    if (_initialized) _updater->ProcessUpdate(delta);
}

}  // namespace Orvane
