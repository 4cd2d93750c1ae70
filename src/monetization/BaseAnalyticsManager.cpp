/*
 * Runs an analytics service over a bridge: it waits for consent, starts the back end, then
 * delivers calls to it. Until the start has an outcome, calls are queued; success sends the queue
 * in order and later calls directly, failure drops both. Screens and common parameters are kept
 * here and copied into each call as it is made, so a queued call reports the state of its own
 * moment. The bridge, the outcome and the queue live in a shared block that the start-up
 * coroutines own jointly, so they do not need the manager itself.
 */
#include "monetization/BaseAnalyticsManager.h"

#include <exception>
#include <stdexcept>

#include "core/schedule/TaskExtensions.h"
#include "platform/core/Console.h"

namespace Orvane::Internal {
namespace {

// Rethrowing is the way to get at the exception behind the pointer. The pointer must not be null,
// which holds for callers that pass current_exception() from inside a catch block.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

BaseAnalyticsManager::BaseAnalyticsManager(std::unique_ptr<IAnalyticsBridge> bridge,
                                           std::shared_ptr<IConsentManager> consentManager)
    : _shared(std::make_shared<Shared>()), _consentManager(std::move(consentManager)) {
    // Tests the member, not the parameter, because the parameter has already been moved from.
    if (!bridge || !_consentManager) {
        throw std::invalid_argument("BaseAnalyticsManager needs a bridge and a consent manager");
    }
    _shared->bridge = std::move(bridge);
}

engine::Task<> BaseAnalyticsManager::Initialize(float timeOut) {
    // One run serves all callers: a later call gets the same task, its timeOut is ignored, and a
    // failed run is not started again.
    if (!_initializer) {
        _initializer = Run(_shared, _consentManager, timeOut);
    }
    return *_initializer;
}

engine::Task<> BaseAnalyticsManager::Run(std::shared_ptr<Shared> shared,
                                         std::shared_ptr<IConsentManager> consentManager, float timeOut) {
    // Shared with the start-up coroutine, which can still be running after the time-out and reads
    // the flag to decide who should report a failure.
    auto timedOut = std::make_shared<bool>(false);
    // Named locals rather than temporaries inside the co_await: g++ 12 frees the capture of a lambda
    // converted to std::function within a co_await expression too early.
    std::function<void()> onTimeOut = [timedOut] { *timedOut = true; };
    engine::Task<> race =
        TaskExtensions::AddTimeOut(StartAfterConsent(shared, consentManager, timedOut), timeOut, std::move(onTimeOut));
    co_await race;
}

engine::Task<> BaseAnalyticsManager::StartAfterConsent(std::shared_ptr<Shared> shared,
                                                       std::shared_ptr<IConsentManager> consentManager,
                                                       std::shared_ptr<bool> timedOut) {
    try {
        co_await consentManager->Initialize();
    } catch (...) {
        // Before the time-out the failure reaches every caller of Initialize; after it nobody
        // awaits the run any more, so say here why analytics never starts.
        if (*timedOut) {
            engine::Console::Error("Analytics consent step failed: " + MessageOf(std::current_exception()));
        }
        // Rethrowing also keeps the back end from starting without a completed consent step.
        throw;
    }
    co_await StartBackEnd(std::move(shared));
}

engine::Task<> BaseAnalyticsManager::StartBackEnd(std::shared_ptr<Shared> shared) {
    bool result = false;
    try {
        result = co_await shared->bridge->Initialize();
    } catch (...) {
        engine::Console::Error("Analytics back end failed to start: " + MessageOf(std::current_exception()), true);
        result = false;
    }
    // Set before the queue is emptied: from here on Route no longer queues, but performs the call
    // on true and drops it on false.
    shared->initialized = result;
    if (!result) {
        shared->pendingActions.clear();
        co_return;
    }
    // A call that fails is logged and skipped, so the calls queued behind it still arrive.
    while (!shared->pendingActions.empty()) {
        // The call is taken out of the queue before it runs, so the queue is already consistent if
        // the bridge calls back into this class.
        BridgeCall call = std::move(shared->pendingActions.front());
        shared->pendingActions.pop_front();
        Perform(*shared->bridge, call);
    }
}

// Stops every exception here, so a failing back end can neither break the code that logs an event
// nor end the emptying of the queue.
void BaseAnalyticsManager::Perform(IAnalyticsBridge& bridge, const BridgeCall& call) {
    try {
        call(bridge);
    } catch (...) {
        engine::Console::Error("Analytics call failed: " + MessageOf(std::current_exception()), true);
    }
}

// The outcome has three states: unset queues the call, true performs it now, false discards it
// silently.
void BaseAnalyticsManager::Route(BridgeCall call) {
    if (!_shared->initialized) {
        _shared->pendingActions.push_back(std::move(call));
    } else if (*_shared->initialized) {
        Perform(*_shared->bridge, call);
    }
}

void BaseAnalyticsManager::DisableAnalytics() {
    if (_isDisabled) {
        return;
    }
    _isDisabled = true;
    // Goes to the bridge directly instead of through Route, so it takes effect without waiting for
    // the start and may reach a bridge that is not yet initialized.
    Perform(*_shared->bridge, [](IAnalyticsBridge& bridge) { bridge.SetEnabled(false); });
}

void BaseAnalyticsManager::PushScreen(std::string screenName) {
    // The stack takes a copy first, because the next statement moves the name into the call.
    _screens.push_back(screenName);
    Route([name = std::optional<std::string>(std::move(screenName))](IAnalyticsBridge& bridge) {
        bridge.LogScreen(name);
    });
}

// Reports the screen that becomes visible again. With Home and Shop pushed, the first pop logs
// Home, the second logs nullopt, and a third returns false and sends nothing.
bool BaseAnalyticsManager::PopScreen() {
    if (_screens.empty()) {
        return false;
    }
    _screens.pop_back();
    std::optional<std::string> current;
    if (!_screens.empty()) {
        current = _screens.back();
    }
    Route([name = std::move(current)](IAnalyticsBridge& bridge) { bridge.LogScreen(name); });
    return true;
}

// Not a stack: pushing a key twice keeps the newer value, and a single PopParameter then removes
// the key altogether.
void BaseAnalyticsManager::PushParameter(std::string key, AnalyticsValue value) {
    _parameters.Set(std::move(key), std::move(value));
}

bool BaseAnalyticsManager::PopParameter(std::string_view key) { return _parameters.Remove(key); }

// Adds to the caller's own parameters, and TryAdd never overwrites: the event's values win over
// pushed ones, and both win over the screen. An event with level 5, a pushed level 3 and screen
// Shop is sent with level 5 and screen Shop.
void BaseAnalyticsManager::LogEvent(std::string_view name, AnalyticsParameters& parameters) {
    for (const auto& [key, value] : _parameters) {
        parameters.TryAdd(key, value);
    }
    if (!_screens.empty()) {
        parameters.TryAdd("screen", _screens.back());
    }
    Route([eventName = std::string(name), copy = parameters](IAnalyticsBridge& bridge) {
        bridge.LogEvent(eventName, copy);
    });
}

void BaseAnalyticsManager::LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork,
                                        double revenue, std::string_view currencyCode, AdFormat format,
                                        std::string_view adUnit) {
    // The string views are copied because the call may run long after their text is gone. Pushed
    // parameters travel as a separate snapshot, and the current screen is not added.
    Route([mediationNetwork, revenue, format, monetization = std::string(monetizationNetwork),
           currency = std::string(currencyCode), unit = std::string(adUnit),
           snapshot = _parameters](IAnalyticsBridge& bridge) {
        bridge.LogAdRevenue(mediationNetwork, monetization, revenue, currency, format, unit, snapshot);
    });
}

}  // namespace Orvane::Internal
