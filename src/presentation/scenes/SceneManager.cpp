/*
 * Runs scene loads one after another, each between the transition's Begin and End. LoadSceneRoot
 * forms the queue through _last, and LoadOne does the steps of a single load.
 */
#include "presentation/scenes/SceneManager.h"

#include <exception>
#include <stdexcept>

#include "presentation/scenes/SceneTransitions.h"

namespace Orvane {

SceneManager::SceneManager(std::shared_ptr<ISceneTransition> transition)
    : _transition(transition ? std::move(transition) : std::make_shared<NullSceneTransition>()) {}

engine::Task<engine::Ref<engine::Component>> SceneManager::LoadSceneRoot(std::string sceneName, RootFinder findRoot,
                                                                         Initializer initializer) {
    // _last is replaced before the first await, so a further call queues behind this one: of three
    // calls A, B and C, B waits for A and C waits for B.
    const engine::Task<> previous = _last;
    engine::TaskCompletionSource<> done;
    _last = done.GetTask();
    if (previous.IsValid() && !previous.IsCompleted()) co_await previous;  // it never fails
    try {
        engine::Ref<engine::Component> root =
            co_await LoadOne(std::move(sceneName), std::move(findRoot), std::move(initializer));
        done.SetResult();
        co_return root;
    } catch (...) {
        // A failed load also completes its task normally, so the next in the queue still runs and
        // only this caller sees the failure.
        done.SetResult();
        throw;
    }
}

engine::Task<engine::Ref<engine::Component>> SceneManager::LoadOne(std::string sceneName, RootFinder findRoot,
                                                                   Initializer initializer) {
    // The local copy keeps the transition alive across the awaits.
    const std::shared_ptr<ISceneTransition> transition = _transition;
    co_await transition->Begin();
    std::exception_ptr failure;
    engine::Ref<engine::Component> root;
    try {
        co_await engine::SceneManager::LoadSceneAsync(sceneName);
        engine::Component* found = findRoot ? findRoot() : nullptr;
        if (found == nullptr) {
            throw std::invalid_argument("Value cannot be null. (Parameter 'sceneName'): the scene '" + sceneName +
                                        "' has no active root component of the asked class");
        }
        root = engine::Ref<engine::Component>(found);
        if (initializer) co_await initializer(*found);
    } catch (...) {
        // co_await is not allowed inside a handler, so the failure is kept until End has been
        // awaited.
        failure = std::current_exception();
    }
    // The screen is uncovered on every way out once it was covered.
    if (failure) {
        // A failure of End is dropped here so that the first failure is the one reported; after a
        // successful load it reaches the caller.
        try {
            co_await transition->End();
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    co_await transition->End();
    co_return root;
}

}  // namespace Orvane
