#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/common/MoveDirection.h"

namespace Orvane {

// Steps an animation at a fixed interval instead of every frame.
class IAnimationUpdater {
public:
    virtual ~IAnimationUpdater() = default;

    // From now on the animation moves only in steps of interval seconds of the time given to
    // ProcessUpdate.
    virtual void SetUpdateInterval(float interval) = 0;
    // The owner's per-frame call with the frame's delta in seconds.
    virtual void ProcessUpdate(float delta) = 0;
};

// What a scene object's animated drawing offers its owner.
class IAnimationRenderer : public IAnimationUpdater {
public:
    // Answers whether the skin was taken.
    virtual bool SetSkin(std::string_view id) = 0;
    // Left and Right face that way; Up, Down and no value keep the facing.
    virtual void SetDirection(std::optional<MoveDirection> direction) = 0;
    // Plays the clip of id; callback (may be empty) runs when it completes, for a looping clip at
    // the end of every loop. False when there is no clip of id.
    virtual bool PlayAnimation(std::string_view id, std::function<void()> callback) = 0;
    // Stops the clip of id and returns to the setup pose; false when there is no clip of id.
    virtual bool ClearAnimation(std::string_view id) = 0;
};

}  // namespace Orvane
