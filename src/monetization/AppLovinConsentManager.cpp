#include "monetization/AppLovinConsentManager.h"

#include <memory>

#include "platform/sdk/MaxSdk.h"

namespace Orvane {

engine::Task<> AppLovinConsentManager::Initialize() {
    if (!_initializer) {
        _initializer = Run();
    }
    return *_initializer;
}

engine::Task<> AppLovinConsentManager::Run() {
    engine::TaskCompletionSource<bool> source;
    // The handler removes itself when it runs, so it hears only the report of a start; it holds
    // the source, never this manager, so the manager may go first.
    auto handlerId = std::make_shared<int>(0);
    *handlerId = engine::MaxSdkCallbacks::AddSdkInitializedHandler(
        [source, handlerId](const engine::SdkConfiguration& configuration) mutable {
            engine::MaxSdkCallbacks::RemoveSdkInitializedHandler(*handlerId);
            source.SetResult(configuration.IsSuccessfullyInitialized);
        });
    try {
        engine::MaxSdk::InitializeSdk();
    } catch (...) {
        engine::MaxSdkCallbacks::RemoveSdkInitializedHandler(*handlerId);
        throw;
    }
    // Whether the start succeeded does not matter: consent is over either way.
    (void)co_await source.GetTask();
}

}  // namespace Orvane
