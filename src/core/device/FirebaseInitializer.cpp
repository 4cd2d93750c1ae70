/*
 * Runs the Firebase dependency check once and shares its outcome: the first Initialize stores the
 * task and later calls return copies, so a false answer also stays until the reset.
 */
#include "core/device/FirebaseInitializer.h"

#include "platform/sdk/FirebaseApp.h"

namespace Orvane::Internal {

std::optional<engine::Task<bool>> FirebaseInitializer::_initializer;

engine::Task<bool> FirebaseInitializer::Initialize() {
    if (!_initializer) {
        _initializer = Check();
    }
    return *_initializer;
}

void FirebaseInitializer::ResetForTests() { _initializer.reset(); }

engine::Task<bool> FirebaseInitializer::Check() {
    try {
        const auto status = co_await engine::FirebaseApp::CheckAndFixDependenciesAsync();
        co_return status == engine::DependencyStatus::Available;
    } catch (...) {
        // Awaiters see an exception as false.
        co_return false;
    }
}

}  // namespace Orvane::Internal
