/*
 * Takes a skeleton animation off its own per-frame update and steps it from a schedule that
 * advances through ProcessUpdate.
 */
#include "presentation/skeletal/SkeletalAnimationUpdater.h"

#include "platform/anim/SkeletonAnimation.h"

namespace Orvane {

SkeletalAnimationUpdater::SkeletalAnimationUpdater(engine::SkeletonAnimation* animation) : _animation(animation) {}

void SkeletalAnimationUpdater::SetUpdateInterval(float interval) {
    if (auto* animation = _animation.Get()) {
        animation->SetUpdatesManually(true);
        animation->Initialize(false);
        animation->UpdateAnimation(0.0f);
        animation->LateUpdate();
    }
    // Without the clear, a second call would leave the old entry in place and both would step the
    // component.
    _scheduleManager.Clear();
    _scheduleManager.Schedule(interval, [animation = _animation, interval](IScheduleEntry&) {
        if (auto* live = animation.Get()) {
            live->UpdateAnimation(interval);
            live->LateUpdate();
        }
    });
}

}  // namespace Orvane
