#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Task.h"
#include "platform/scene/Component.h"

namespace engine {

class GameObject;

// The engine's scenes: builder functions registered by name ("MenuScene", "LevelScene", the
// splash). One scene is active at a time; objects marked DontDestroyOnLoad live in a persistent
// scene beside it. Everything is process-wide and runs on the main thread.
class SceneManager {
public:
    // Creates the scene's objects (GameObject::Create, Instantiate). Their Awake hooks run
    // after the builder returns. Registering a name again replaces its builder.
    using SceneBuilder = std::function<void()>;

    static void Register(std::string name, SceneBuilder build);
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    // Loads a scene in single mode, as an engine's asynchronous load does:
    // - at the end of the current frame (after deferred destruction) every object of the old
    //   scene is destroyed (OnDisable, OnDestroy), then the new scene is built and its Awake
    //   and OnEnable hooks run;
    // - the task completes in the task phase of the next frame.
    // An unknown name answers a faulted task (std::invalid_argument naming the scene); a
    // throwing builder leaves the new scene empty and faults the task with its exception.
    // Loads requested in the same frame run in order; the last one stays active.
    [[nodiscard]] static Task<> LoadSceneAsync(std::string_view name);

    // Name of the scene that was loaded last ("" before the first load).
    [[nodiscard]] static const std::string& ActiveSceneName();

    // The object's whole hierarchy (the root it belongs to) survives later scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // The first enabled component of type T (dynamic_cast) on an object active in the
    // hierarchy, in the active and the persistent scene: roots in creation order, each walked
    // depth first. nullptr when there is none.
    template <typename T>
    [[nodiscard]] static T* FindFirstObjectByType();

    // Test set-up: destroys every object (hooks run), fails pending loads, forgets scenes and
    // templates. Frame phase handlers stay registered. Call it before FrameClock::Reset, so
    // that routines awaiting a load end instead of being dropped.
    static void ResetForTests();

private:
    static Component* FindFirstComponent(bool (*matches)(const Component&));
};

// Short forms, as the engine offers them on its object class.
inline void DontDestroyOnLoad(GameObject& object) { SceneManager::DontDestroyOnLoad(object); }
template <typename T>
[[nodiscard]] T* FindFirstObjectByType() {
    return SceneManager::FindFirstObjectByType<T>();
}

template <typename T>
T* SceneManager::FindFirstObjectByType() {
    Component* found =
        FindFirstComponent([](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
    return dynamic_cast<T*>(found);
}

}  // namespace engine
