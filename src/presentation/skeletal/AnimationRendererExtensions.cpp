/*
 * Turns a renderer's completion callback into an awaitable result, or passes the call straight on.
 */
#include "presentation/skeletal/AnimationRendererExtensions.h"

#include "presentation/skeletal/IAnimationRenderer.h"

namespace Orvane {

bool AnimationRendererExtensions::PlayAnimation(IAnimationRenderer& renderer, std::string_view id,
                                                std::function<void()> callback) {
    return renderer.PlayAnimation(id, std::move(callback));
}

engine::Task<bool> AnimationRendererExtensions::PlayAnimationAsync(IAnimationRenderer& renderer, std::string_view id) {
    // The callback's copy and the local one share one state, so completing the copy ends the task
    // returned below.
    engine::TaskCompletionSource<bool> source;
    // Later completions (a looping clip) are ignored by the source.
    if (!renderer.PlayAnimation(id, [source]() mutable { source.TrySetResult(true); })) {
        return engine::Task<bool>::FromResult(false);
    }
    return source.GetTask();
}

}  // namespace Orvane
