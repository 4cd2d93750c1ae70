/*
 * Runs one frame as a fixed sequence of steps and keeps the list of handlers that other modules
 * hook into its phases. AddPhaseHandler appends to one process-wide list and returns a
 * registration whose id is the only link back to the entry. RunPhase walks that list, and removal
 * during a walk only marks an entry, which is erased once the walk ends. RunFrame places the
 * phases around the clock, component updates, scene loads and destruction.
 */
#include "platform/scene/FrameLoop.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneStore.h"

namespace engine {

namespace {

struct Handler {
    std::uint64_t id;
    FramePhase phase;
    std::function<void()> run;
    bool removed = false;
};

struct LoopState {
    // shared_ptr so that a handler stays alive while it runs even if it unregisters itself or
    // a registration made inside it grows the list.
    std::vector<std::shared_ptr<Handler>> handlers;
    // Starts at 1 because a PhaseRegistration with id 0 holds nothing.
    std::uint64_t nextId = 1;
    // Above zero while RunPhase walks the list; entries must not be erased then, or later indexes
    // would shift and a handler would be skipped.
    int dispatching = 0;
    bool needsPrune = false;
    bool running = false;
};

LoopState& Loop() {
    // Never freed, so a registration destroyed during static destruction can still unregister.
    static auto* state = new LoopState();
    return *state;
}

// "input phase" and the like: literals, as every frame runs each phase.
const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "input phase";
        case FramePhase::Tweens:
            return "tween phase";
        case FramePhase::Render:
            return "render phase";
    }
    return "unknown phase";
}

void Prune(LoopState& state) {
    std::erase_if(state.handlers, [](const std::shared_ptr<Handler>& handler) { return handler->removed; });
    state.needsPrune = false;
}

void Unregister(std::uint64_t id) noexcept {
    auto& state = Loop();
    for (auto& handler : state.handlers) {
        if (handler->id == id) {
            handler->removed = true;
            state.needsPrune = true;
        }
    }
    if (state.dispatching == 0 && state.needsPrune) {
        Prune(state);
    }
}

// Takes a plain literal so that the message string is built only when something was thrown.
template <typename F>
void Guarded(const char* what, F&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Console::Error(std::string("Exception in the ") + what + ": " + error.what());
    } catch (...) {
        Console::Error(std::string("Unknown exception in the ") + what);
    }
}

void RunPhase(FramePhase phase) {
    auto& state = Loop();
    ++state.dispatching;
    // Handlers added during the phase sit past this count and first run next frame.
    const std::size_t count = state.handlers.size();
    const char* what = PhaseName(phase);
    for (std::size_t index = 0; index < count && index < state.handlers.size(); ++index) {
        std::shared_ptr<Handler> handler = state.handlers[index];
        // The list is shared by all phases, hence the phase test; the removed test skips a handler
        // that an earlier one unregistered during this walk.
        if (handler->removed || handler->phase != phase) {
            continue;
        }
        Guarded(what, handler->run);
    }
    if (--state.dispatching == 0 && state.needsPrune) {
        Prune(state);
    }
}

}  // namespace

// Zeroing the source leaves one owner of the id, so the handler is not unregistered when the
// moved-from object dies.
PhaseRegistration::PhaseRegistration(PhaseRegistration&& other) noexcept : _id(other._id) { other._id = 0; }

PhaseRegistration& PhaseRegistration::operator=(PhaseRegistration&& other) noexcept {
    if (this != &other) {
        // The handler held so far is unregistered before the new id replaces it, as nothing else
        // could reach it afterwards.
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

PhaseRegistration::~PhaseRegistration() { Reset(); }

void PhaseRegistration::Reset() noexcept {
    if (_id != 0) {
        Unregister(_id);
        _id = 0;
    }
}

PhaseRegistration FrameLoop::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    // Refused here, where the caller is known; an empty function would otherwise throw on each
    // frame that ran it.
    if (!handler) {
        throw std::invalid_argument(std::string("FrameLoop::AddPhaseHandler: empty handler for the ") +
                                    PhaseName(phase));
    }
    auto& state = Loop();
    std::uint64_t id = state.nextId++;
    state.handlers.push_back(std::make_shared<Handler>(Handler{id, phase, std::move(handler)}));
    return PhaseRegistration(id);
}

void FrameLoop::RunFrame(float realDelta) {
    auto& state = Loop();
    if (state.running) {
        throw std::logic_error("FrameLoop::RunFrame was called from inside a frame; frames do not nest");
    }
    state.running = true;
    // Clears the flag on every way out, including an exception from a step outside Guarded. It is
    // declared after the nesting check, so a refused inner call leaves the outer frame's flag set.
    struct Running {
        ~Running() { Loop().running = false; }
    } running;
    auto& store = detail::SceneStore::Instance();

    RunPhase(FramePhase::Input);
    FrameClock::Advance(realDelta);
    store.RunUpdate();
    detail::CompleteFinishedLoads();
    Guarded("task resumption", [] { FrameClock::ResumeDue(); });
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Render);
    // Destruction waits until rendering is done, so an object destroyed earlier in the frame can
    // still be drawn in it.
    store.ProcessDestroyRequests();
    detail::ActivateRequestedLoads();
}

}  // namespace engine
