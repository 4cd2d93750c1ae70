#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/SkeletonData.h"
#include "platform/core/Time.h"

namespace engine {

void SkeletonAnimation::Initialize(bool overwrite)
{
    if (!_data) {
        _state.reset();
        _skeleton.reset();
        ClearSprite();
        return;
    }
    if (!overwrite && _skeleton && _skeleton->DataPtr() == _data) return;
    // The state first: listeners of the old entries go with it.
    _state = std::make_shared<AnimationState>(_data);
    _skeleton = std::make_shared<Skeleton>(_data);
    LateUpdate();
}

void SkeletonAnimation::UpdateAnimation(float delta)
{
    if (!_state) return;
    // Completion listeners may re-initialise this component: hold the state until it returns.
    const auto state = _state;
    state->Update(delta);
    if (_state == state && _skeleton) state->Apply(*_skeleton);
}

void SkeletonAnimation::LateUpdate()
{
    if (!_skeleton) return;
    SetSprite(_skeleton->FindSprite());
    SetFlipX(_skeleton->ScaleX() < 0.0f);
    SetFlipY(_skeleton->ScaleY() < 0.0f);
}

void SkeletonAnimation::Draw(RenderContext& context)
{
    // Tracks set or cleared after this frame's update show at once.
    if (_state && _skeleton) _state->Apply(*_skeleton);
    LateUpdate();
    SpriteRenderer::Draw(context);
}

void SkeletonAnimation::Awake()
{
    Initialize(false);
}

void SkeletonAnimation::Update()
{
    if (_manual) return;
    UpdateAnimation(Time::DeltaTime());
    LateUpdate();
}

}  // namespace engine
