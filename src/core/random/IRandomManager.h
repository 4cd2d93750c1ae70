#pragma once

#include <string_view>

namespace Orvane {

// Gameplay's source of random numbers, replaceable per level.
class IRandomManager {
public:
    using ServiceInterface = IRandomManager;
    static constexpr std::string_view ServiceName = "Orvane.IRandomManager";

    virtual ~IRandomManager() = default;

    // Uniform in [from, to).
    virtual int RandomInt(int from, int to) = 0;
    // Uniform in [from, to], both ends included.
    virtual float RandomFloat(float from, float to) = 0;
};

}  // namespace Orvane
