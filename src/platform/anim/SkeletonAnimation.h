#pragma once

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace engine {

class SkeletonData;

// The skeletal-animation component: a skeleton and its animation state over one skeleton
// asset, drawn as a flipbook sprite on its own object (a negative skeleton scale flips the
// sprite on that axis; only the sign of the skeleton scale is drawn, size comes from the
// transform). It advances by the scaled frame delta in its Update hook, where clip
// completions run, unless it is switched to manual updates.
class SkeletonAnimation : public SpriteRenderer {
public:
    // With data, Awake builds the skeleton (AddComponent<SkeletonAnimation>(data)).
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr) : _data(std::move(data)) {}

    // The asset to build from; takes effect at Initialize (Awake initialises when data is set).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { _data = std::move(data); }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const noexcept { return _data; }

    // Builds the skeleton and its state from the asset (in the setup pose, no tracks). Without
    // overwrite an existing skeleton of the same asset is kept. Without an asset it clears both.
    void Initialize(bool overwrite);
    [[nodiscard]] bool IsValid() const noexcept { return _skeleton != nullptr; }

    // Null until initialised with an asset. Valid until the next Initialize.
    [[nodiscard]] Skeleton* GetSkeleton() const noexcept { return _skeleton.get(); }
    [[nodiscard]] AnimationState* GetAnimationState() const noexcept { return _state.get(); }

    // With manual updates the Update hook does nothing; the owner calls UpdateAnimation and
    // LateUpdate itself (e.g. at a fixed interval).
    [[nodiscard]] bool UpdatesManually() const noexcept { return _manual; }
    void SetUpdatesManually(bool manual) noexcept { _manual = manual; }

    // Advances the state by delta seconds (completions run here) and poses the skeleton.
    void UpdateAnimation(float delta);
    // Shows the skeleton's pose on the sprite.
    void LateUpdate();

    void Draw(RenderContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    // Shared so that a completion listener that re-initialises cannot free the state it runs in.
    std::shared_ptr<Skeleton> _skeleton;
    std::shared_ptr<AnimationState> _state;
    bool _manual = false;
};

}  // namespace engine
