#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Task.h"

namespace Orvane {

class IAnimationRenderer;

struct AnimationRendererExtensions {
    static bool PlayAnimation(IAnimationRenderer& renderer, std::string_view id, std::function<void()> callback = {});
    // Ends with false at once when there is no clip of id, else with true when the clip first
    // completes (never, when it is cleared or replaced first).
    [[nodiscard]] static engine::Task<bool> PlayAnimationAsync(IAnimationRenderer& renderer, std::string_view id);
};

}  // namespace Orvane
