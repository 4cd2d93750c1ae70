/*
 * Runs scene loads in two steps over one shared state. LoadSceneAsync queues a request and hands
 * back its task, ActivateRequestedLoads later swaps the scene contents and moves the request from
 * requested to finished, and CompleteFinishedLoads then settles the task. An error met on the way
 * travels with the request until that last step. The state has no lock, so calls must not overlap
 * across threads.
 */
#include "platform/scene/SceneManager.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneStore.h"
#include "platform/scene/Templates.h"

namespace engine {

namespace {

struct LoadRequest {
    std::string name;
    TaskCompletionSource<> completion;
    // Null means success; Complete picks SetResult or SetException by it.
    std::exception_ptr error;
};

struct SceneState {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, SceneManager::SceneBuilder, std::less<>> scenes;
    std::vector<LoadRequest> requested;  // activate at the end of this frame
    std::vector<LoadRequest> finished;   // complete in the next frame's task phase
    std::string active;
};

SceneState& Scenes() {
    static auto* state = new SceneState();
    return *state;
}

std::exception_ptr UnknownScene(std::string_view name) {
    return std::make_exception_ptr(
        std::invalid_argument("Scene \"" + std::string(name) +
                              "\" is not registered; register it with engine::SceneManager::Register first"));
}

void Complete(LoadRequest& load) {
    try {
        if (load.error) {
            load.completion.SetException(load.error);
        } else {
            load.completion.SetResult();
        }
    } catch (const std::exception& error) {
        Console::Error("Exception while completing the load of scene \"" + load.name + "\": " + error.what());
    }
}

}  // namespace

void SceneManager::Register(std::string name, SceneBuilder build) {
    if (!build) {
        throw std::invalid_argument("SceneManager::Register: the scene \"" + name + "\" needs a builder");
    }
    Scenes().scenes.insert_or_assign(std::move(name), std::move(build));
}

bool SceneManager::IsRegistered(std::string_view name) { return Scenes().scenes.contains(name); }

Task<> SceneManager::LoadSceneAsync(std::string_view name) {
    auto& state = Scenes();
    if (!state.scenes.contains(name)) {
        return Task<>::FromException(UnknownScene(name));
    }
    LoadRequest load{std::string(name), TaskCompletionSource<>(), nullptr};
    // Taken before load is moved into the queue, which leaves the local one unusable.
    Task<> task = load.completion.GetTask();
    state.requested.push_back(std::move(load));
    return task;
}

const std::string& SceneManager::ActiveSceneName() { return Scenes().active; }

void SceneManager::DontDestroyOnLoad(GameObject& object) { detail::SceneStore::Instance().MakePersistent(object); }

Component* SceneManager::FindFirstComponent(bool (*matches)(const Component&)) {
    return detail::SceneStore::Instance().FindFirst(matches);
}

void SceneManager::ResetForTests() {
    auto& state = Scenes();
    auto& store = detail::SceneStore::Instance();
    // Waiting routines end first, while the objects they may touch still exist.
    std::vector<LoadRequest> pending = std::move(state.requested);
    state.requested.clear();
    for (LoadRequest& load : state.finished) {
        pending.push_back(std::move(load));
    }
    state.finished.clear();
    for (LoadRequest& load : pending) {
        load.error = std::make_exception_ptr(
            std::runtime_error("The scene manager was reset before scene \"" + load.name + "\" finished loading"));
        Complete(load);
    }
    store.DestroyAll(false);
    store.ResetBookkeeping();
    // Cleared a second time because destruction hooks run by DestroyAll can request loads again.
    state.requested.clear();
    state.finished.clear();
    state.scenes.clear();
    state.active.clear();
    Templates::Clear();
}

void detail::ActivateRequestedLoads() {
    auto& state = Scenes();
    auto& store = SceneStore::Instance();
    // Taking the queue first keeps the loop valid when a hook or builder requests another load;
    // that one waits for the next call. With A and B queued, A is built and awakes, then is
    // destroyed for B, and both move to finished.
    std::vector<LoadRequest> batch = std::move(state.requested);
    state.requested.clear();
    for (LoadRequest& load : batch) {
        // The old scene goes entirely (destruction hooks) before anything of the new one awakes.
        store.DestroyAll(true);
        state.active = load.name;
        // Looked up now, not at the request, so a builder replaced in between is the one that
        // runs.
        auto found = state.scenes.find(load.name);
        if (found == state.scenes.end()) {
            load.error = UnknownScene(load.name);
        } else {
            // A copy, since the builder may register its own name again and replace the stored
            // function while it runs.
            SceneManager::SceneBuilder build = found->second;
            store.BeginBuild();
            try {
                build();
            } catch (...) {
                load.error = std::current_exception();
                store.DestroyAll(true);  // nothing of it awoke yet, so no hooks run
            }
            // Reached after a throw too: a build left open would hold back the Awake of every
            // component added later.
            store.EndBuild();
        }
        state.finished.push_back(std::move(load));
    }
}

void detail::CompleteFinishedLoads() {
    auto& state = Scenes();
    // Detached so that completing a load cannot change the list being walked.
    std::vector<LoadRequest> batch = std::move(state.finished);
    state.finished.clear();
    for (LoadRequest& load : batch) {
        Complete(load);
    }
}

}  // namespace engine
