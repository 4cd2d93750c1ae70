#pragma once

#include <string_view>

#include "platform/core/Task.h"

namespace Orvane {

// The step every analytics back end waits for before it starts.
class IConsentManager {
public:
    using ServiceInterface = IConsentManager;
    static constexpr std::string_view ServiceName = "Orvane.IConsentManager";

    virtual ~IConsentManager() = default;

    // Runs the step once; every call awaits that same run.
    virtual engine::Task<> Initialize() = 0;
};

}  // namespace Orvane
