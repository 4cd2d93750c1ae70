#pragma once

#include <memory>
#include <optional>

#include "monetization/remote/IRemoteConfigManager.h"

namespace Orvane::Internal {

// The service over a primary and a fallback source (which may be one object).
class BaseRemoteConfigManager final : public IRemoteConfigManager {
public:
    BaseRemoteConfigManager(std::shared_ptr<IRemoteConfigBridge> bridge,
                            std::shared_ptr<IRemoteConfigBridge> fallbackBridge);

    engine::Task<> Initialize(float timeOut) override;
    [[nodiscard]] bool GetBool(std::string_view key) override { return Source().GetBool(key); }
    [[nodiscard]] std::int64_t GetLong(std::string_view key) override { return Source().GetLong(key); }
    [[nodiscard]] double GetDouble(std::string_view key) override { return Source().GetDouble(key); }
    [[nodiscard]] std::string GetString(std::string_view key) override { return Source().GetString(key); }

    // True once the primary's start has answered true; it never goes back.
    [[nodiscard]] bool IsInitialized() const { return *_initialized; }

private:
    IRemoteConfigBridge& Source() { return *_initialized ? *_bridge : *_fallbackBridge; }
    // Shares the flag, so a start that ends after the manager is gone writes nowhere harmful.
    static engine::Task<> StartPrimary(std::shared_ptr<IRemoteConfigBridge> bridge, std::shared_ptr<bool> initialized);

    std::shared_ptr<IRemoteConfigBridge> _bridge;
    std::shared_ptr<IRemoteConfigBridge> _fallbackBridge;
    std::optional<engine::Task<>> _initializer;
    std::shared_ptr<bool> _initialized = std::make_shared<bool>(false);
};

}  // namespace Orvane::Internal
