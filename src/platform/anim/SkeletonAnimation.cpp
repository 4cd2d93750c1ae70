#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/SkeletonData.h"
#include "platform/core/Time.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace engine {

void SkeletonAnimation::Initialize(bool overwrite) {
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

void SkeletonAnimation::UpdateAnimation(float delta) {
    if (!_state) return;
    // Completion listeners may re-initialise this component: hold the state until it returns.
    const auto state = _state;
    state->Update(delta);
    if (_state == state && _skeleton) state->Apply(*_skeleton);
}

void SkeletonAnimation::LateUpdate() {
    if (!_skeleton) return;
    SetSprite(_skeleton->FindSprite());
    SetFlipX(_skeleton->ScaleX() < 0.0f);
    SetFlipY(_skeleton->ScaleY() < 0.0f);
}

void SkeletonAnimation::Draw(RenderContext& context) {
    // Tracks set or cleared after this frame's update show at once.
    if (_state && _skeleton) _state->Apply(*_skeleton);
    LateUpdate();
    const Sprite* sprite = GetSprite();
    if (sprite == nullptr || !_skeleton) return;
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 scale = transform.LossyScale();
    // The renderer flips the image before turning it; mirroring a turned frame is the same as
    // flipping it and turning it the other way.
    const bool mirrored = (_skeleton->ScaleX() < 0.0f) != (_skeleton->ScaleY() < 0.0f);
    const float frameTurn = mirrored ? -_skeleton->FrameRotation() : _skeleton->FrameRotation();
    SpriteDraw draw;
    draw.position = {position.x, position.y};
    draw.scale = {scale.x, scale.y};
    draw.rotationDegrees = transform.RotationZ() + frameTurn;
    draw.color = GetColor();
    draw.flipX = FlipX();
    draw.flipY = FlipY();
    context.DrawSprite(*sprite, draw);
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Update() {
    if (_manual) return;
    UpdateAnimation(Time::DeltaTime());
    LateUpdate();
}

}  // namespace engine
