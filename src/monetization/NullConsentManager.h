#pragma once

#include "monetization/IConsentManager.h"

namespace Orvane {

// A consent step that is over at once.
class NullConsentManager final : public IConsentManager {
public:
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
};

}  // namespace Orvane
