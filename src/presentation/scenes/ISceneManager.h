#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"

namespace Orvane {

// Replaces the running scene by another, named by its engine scene name, behind a transition,
// and hands back the new scene's root component after an initializer has run on it while the
// screen is still covered.
class ISceneManager {
public:
    using ServiceInterface = ISceneManager;
    static constexpr std::string_view ServiceName = "ISceneManager";

    using Initializer = std::function<engine::Task<>(engine::Component& root)>;
    // Finds the new scene's root: the first active component of the wanted class.
    using RootFinder = std::function<engine::Component*()>;

    virtual ~ISceneManager() = default;

    // The class-free form behind LoadScene<T>: the root is what findRoot answers once loaded.
    virtual engine::Task<engine::Ref<engine::Component>> LoadSceneRoot(std::string sceneName, RootFinder findRoot,
                                                                       Initializer initializer) = 0;

    // Loads sceneName in single mode and answers its first active T (an engine::Ref: the root
    // belongs to the scene). See the implementation for the order of the steps.
    template <class T>
    engine::Task<engine::Ref<T>> LoadScene(std::string sceneName, std::function<engine::Task<>(T&)> initializer);
};

template <class T>
engine::Task<engine::Ref<T>> ISceneManager::LoadScene(std::string sceneName,
                                                      std::function<engine::Task<>(T&)> initializer) {
    RootFinder find = [] { return static_cast<engine::Component*>(engine::FindFirstObjectByType<T>()); };
    Initializer adapted;
    if (initializer) {
        adapted = [initializer](engine::Component& root) { return initializer(dynamic_cast<T&>(root)); };
    }
    const engine::Ref<engine::Component> root =
        co_await LoadSceneRoot(std::move(sceneName), std::move(find), std::move(adapted));
    co_return engine::Ref<T>(dynamic_cast<T*>(root.Get()));
}

// Before and after a scene load.
class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;
    virtual engine::Task<> Begin() = 0;
    virtual engine::Task<> End() = 0;
};

namespace SceneManagerExtensions {
// LoadScene with an initializer that completes at once.
template <class T>
engine::Task<engine::Ref<T>> LoadScene(ISceneManager& manager, std::string sceneName) {
    return manager.LoadScene<T>(std::move(sceneName), [](T&) { return engine::CompletedTask(); });
}
}  // namespace SceneManagerExtensions

}  // namespace Orvane
