#pragma once

#include <memory>

#include "core/schedule/ScheduleManager.h"
#include "platform/scene/Ref.h"
#include "presentation/skeletal/IAnimationRenderer.h"

namespace engine {
class SkeletonAnimation;
}

namespace Orvane {

// Fixed-interval stepping of one skeleton animation component on a schedule manager of its own.
// Holds the component weakly: once it is destroyed nothing is stepped.
class SkeletalAnimationUpdater final : public IAnimationUpdater {
public:
    explicit SkeletalAnimationUpdater(engine::SkeletonAnimation* animation);

    // Switches the component to manual updates, shows its current state and from then on steps
    // it by exactly interval seconds whenever that much time has been given to ProcessUpdate.
    void SetUpdateInterval(float interval) override;
    // Without a SetUpdateInterval first, nothing is scheduled and the component keeps its own
    // per-frame update.
    void ProcessUpdate(float delta) override { _scheduleManager.ProcessUpdate(delta); }

private:
    engine::Ref<engine::SkeletonAnimation> _animation;
    ScheduleManager _scheduleManager;
};

}  // namespace Orvane
