#pragma once

#include <optional>

#include "monetization/IConsentManager.h"

namespace Orvane {

// The consent step as the mediation SDK's start (without a key): over when the SDK reports the end
// of its start, successful or not. A start call that throws fails the run.
class AppLovinConsentManager final : public IConsentManager {
public:
    // The first call starts the SDK; every call awaits that one run. The run has no time-out of its
    // own: its callers bound their wait.
    engine::Task<> Initialize() override;

private:
    static engine::Task<> Run();

    std::optional<engine::Task<>> _initializer;
};

}  // namespace Orvane
