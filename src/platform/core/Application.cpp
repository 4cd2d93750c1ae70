/*
 * Stores the application's background state and frame rate target, and tells listeners when the
 * background state changes. Listeners sit in one shared list under increasing ids; a subscription
 * object holds just the id and removes its entry through RemoveListener when reset or destroyed.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Console.h"

namespace engine {
namespace {

struct Listener {
    std::uint64_t id;
    std::function<void(bool)> callback;
};

struct State {
    std::vector<Listener> listeners;
    std::uint64_t nextId = 1;
    bool inBackground = false;
    int targetFrameRate = -1;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

BackgroundSubscription::BackgroundSubscription(BackgroundSubscription&& other) noexcept : _id(other._id) {
    // Id 0 means no subscription, so the moved-from object's destructor leaves the listener
    // connected.
    other._id = 0;
}

BackgroundSubscription& BackgroundSubscription::operator=(BackgroundSubscription&& other) noexcept {
    // Without this test, assigning an object to itself would disconnect its listener.
    if (this != &other) {
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

BackgroundSubscription::~BackgroundSubscription() { Reset(); }

void BackgroundSubscription::Reset() noexcept {
    if (_id != 0) Application::RemoveListener(_id);
    _id = 0;
}

bool Application::IsInBackground() noexcept { return Get().inBackground; }

void Application::SetInBackground(bool inBackground) {
    State& state = Get();
    if (state.inBackground == inBackground) return;
    state.inBackground = inBackground;
    // Callbacks may change the list, so ids are copied and looked up again before each call. With
    // listeners 1, 2 and 3, if 1 removes 2, then 2 is skipped and 3 still runs; one added
    // meanwhile waits for the next change.
    std::vector<std::uint64_t> ids;
    ids.reserve(state.listeners.size());
    for (const Listener& listener : state.listeners) ids.push_back(listener.id);
    for (std::uint64_t id : ids) {
        auto it = std::find_if(state.listeners.begin(), state.listeners.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == state.listeners.end()) continue;
        auto callback = it->callback;  // it may unsubscribe itself while running
        try {
            callback(inBackground);
        } catch (const std::exception& e) {
            Console::Error(std::string("Background listener failed: ") + e.what());
        }
    }
}

BackgroundSubscription Application::AddBackgroundListener(std::function<void(bool)> listener) {
    State& state = Get();
    const std::uint64_t id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return BackgroundSubscription(id);
}

int Application::TargetFrameRate() noexcept { return Get().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) noexcept { Get().targetFrameRate = framesPerSecond; }

// The id counter is not rewound, so a subscription that outlives this call cannot remove a newer
// listener: its old id simply matches nothing.
void Application::Reset() {
    State& state = Get();
    state.listeners.clear();
    state.inBackground = false;
    state.targetFrameRate = -1;
}

void Application::RemoveListener(std::uint64_t id) noexcept {
    std::erase_if(Get().listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace engine
