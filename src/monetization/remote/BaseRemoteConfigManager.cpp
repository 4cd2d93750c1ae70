/*
 * Starts the primary source once, under a time limit, and records in a shared flag whether it
 * succeeded. Reads go to the fallback until that flag is true, then to the primary, so a value may
 * change between two reads.
 */
#include "monetization/remote/BaseRemoteConfigManager.h"

#include <exception>
#include <stdexcept>

#include "core/schedule/TaskExtensions.h"
#include "platform/core/Console.h"

namespace Orvane::Internal {

BaseRemoteConfigManager::BaseRemoteConfigManager(std::shared_ptr<IRemoteConfigBridge> bridge,
                                                 std::shared_ptr<IRemoteConfigBridge> fallbackBridge)
    : _bridge(std::move(bridge)), _fallbackBridge(std::move(fallbackBridge)) {
    if (!_bridge || !_fallbackBridge) {
        throw std::invalid_argument("BaseRemoteConfigManager needs a primary and a fallback source");
    }
}

engine::Task<> BaseRemoteConfigManager::Initialize(float timeOut) {
    // Later calls get the same task, so only the first timeOut counts and a failed start is not
    // repeated.
    if (!_initializer) {
        _initializer = TaskExtensions::AddTimeOut(StartPrimary(_bridge, _initialized), timeOut);
    }
    return *_initializer;
}

engine::Task<> BaseRemoteConfigManager::StartPrimary(std::shared_ptr<IRemoteConfigBridge> bridge,
                                                     std::shared_ptr<bool> initialized) {
    // Stays false when the start throws, which leaves reads on the fallback.
    bool result = false;
    try {
        result = co_await bridge->Initialize();
    } catch (const std::exception& e) {
        engine::Console::Error(e.what());
    } catch (...) {
        engine::Console::Error("Remote config start failed");
    }
    *initialized = result;
}

}  // namespace Orvane::Internal
