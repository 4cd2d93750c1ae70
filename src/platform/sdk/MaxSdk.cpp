#include "platform/sdk/MaxSdk.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Task.h"

namespace engine {
namespace {

struct Handler {
    int id = 0;
    MaxSdkCallbacks::SdkInitializedHandler callback;
};

struct SdkState {
    MaxSdk::Script script;
    std::string sdkKey;
    std::vector<Handler> handlers;
    int nextHandlerId = 1;
    int starts = 0;
    int generation = 0;  // bumped by Reset so that reports from before it are dropped
};

SdkState& State() {
    static SdkState state;
    return state;
}

bool IsSubscribed(int id) {
    for (const auto& handler : State().handlers) {
        if (handler.id == id) {
            return true;
        }
    }
    return false;
}

void Raise(const SdkConfiguration& configuration) {
    // Handlers may remove themselves or add others while the event runs: walk a copy, and skip an
    // entry that an earlier handler removed.
    const std::vector<Handler> handlers = State().handlers;
    for (const auto& handler : handlers) {
        if (IsSubscribed(handler.id)) {
            handler.callback(configuration);
        }
    }
}

Task<> Report(int generation, MaxSdk::Script script) {
    co_await DelayRealtime(script.delayMilliseconds);
    if (State().generation != generation) {
        co_return;
    }
    Raise(SdkConfiguration{script.answer == MaxSdk::Answer::Success});
}

}  // namespace

int MaxSdkCallbacks::AddSdkInitializedHandler(SdkInitializedHandler handler) {
    const int id = State().nextHandlerId++;
    State().handlers.push_back({id, std::move(handler)});
    return id;
}

void MaxSdkCallbacks::RemoveSdkInitializedHandler(int id) {
    auto& handlers = State().handlers;
    std::erase_if(handlers, [id](const Handler& handler) { return handler.id == id; });
}

std::size_t MaxSdkCallbacks::SdkInitializedHandlerCount() { return State().handlers.size(); }

void MaxSdk::SetSdkKey(std::string key) { State().sdkKey = std::move(key); }

bool MaxSdk::HasSdkKey() { return !State().sdkKey.empty(); }

void MaxSdk::InitializeSdk() {
    auto& state = State();
    ++state.starts;
    switch (state.script.answer) {
        case Answer::Fail:
            throw std::runtime_error("SDK start failed");
        case Answer::Never:
            return;
        case Answer::Success:
        case Answer::Unsuccessful:
            Forget(Report(state.generation, state.script), "MaxSdk start report");
            return;
    }
}

int MaxSdk::InitializeCount() { return State().starts; }

void MaxSdk::SetScript(Script script) { State().script = script; }

void MaxSdk::Reset() {
    const int generation = State().generation + 1;
    State() = SdkState{};
    State().generation = generation;
}

}  // namespace engine
