#include <cmath>
#include <limits>

#include "monetization/remote/IRemoteConfigManager.h"

namespace Orvane {

std::int32_t RemoteConfigManagerExtensions::GetInt(IRemoteConfigManager& manager, std::string_view key) {
    // Keep the low 32 bits, computed unsigned so the narrowing is defined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(manager.GetLong(key))));
}

float RemoteConfigManagerExtensions::GetFloat(IRemoteConfigManager& manager, std::string_view key) {
    const double value = manager.GetDouble(key);
    // Past the float range the narrowing is undefined in C++; it reads as an infinity instead.
    if (std::isfinite(value) && std::fabs(value) > double{std::numeric_limits<float>::max()}) {
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value > 0 ? 1 : -1));
    }
    return static_cast<float>(value);
}

}  // namespace Orvane
