#pragma once

#include <memory>

#include "presentation/scenes/ISceneManager.h"

namespace Orvane {

// Loads scenes behind its transition:
//  1. Begin(); 2. the engine's single-mode load; 3. the root (the first active component of
//  the class); 4. the initializer on it; 5. End(); 6. the root is answered.
// Once Begin has run, End runs on every way out, so a failing load, a missing root
// (std::invalid_argument naming "sceneName") or a failing initializer never leaves the screen
// covered; the failure then reaches the caller. A load asked while another runs waits for it
// to end and then runs: two scenes are never loaded over each other.
class SceneManager final : public ISceneManager {
public:
    explicit SceneManager(std::shared_ptr<ISceneTransition> transition);

    engine::Task<engine::Ref<engine::Component>> LoadSceneRoot(std::string sceneName, RootFinder findRoot,
                                                               Initializer initializer) override;

    [[nodiscard]] const std::shared_ptr<ISceneTransition>& Transition() const noexcept { return _transition; }

private:
    engine::Task<engine::Ref<engine::Component>> LoadOne(std::string sceneName, RootFinder findRoot,
                                                         Initializer initializer);

    std::shared_ptr<ISceneTransition> _transition;
    engine::Task<> _last;  // ends when the load asked last has ended
};

// Loads nothing and answers an empty root at once.
class NullSceneManager final : public ISceneManager {
public:
    engine::Task<engine::Ref<engine::Component>> LoadSceneRoot(std::string, RootFinder, Initializer) override {
        return engine::Task<engine::Ref<engine::Component>>::FromResult({});
    }
};

}  // namespace Orvane
