#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "monetization/remote/RemoteConfigValue.h"
#include "platform/core/Task.h"

namespace Orvane {

// Typed values by key: the primary source's once it has started, the fallback's before that and
// for the whole run when the primary's start fails.
class IRemoteConfigManager {
public:
    using ServiceInterface = IRemoteConfigManager;
    static constexpr std::string_view ServiceName = "Orvane.IRemoteConfigManager";

    virtual ~IRemoteConfigManager() = default;

    // Starts the primary; completes when it has started or after timeOut seconds of scaled game
    // time, whichever is first (the start goes on after a time-out). Every call awaits the first
    // call's run.
    virtual engine::Task<> Initialize(float timeOut) = 0;
    // Each getter answers what the source in use answers, and raises what it raises.
    [[nodiscard]] virtual bool GetBool(std::string_view key) = 0;
    [[nodiscard]] virtual std::int64_t GetLong(std::string_view key) = 0;
    [[nodiscard]] virtual double GetDouble(std::string_view key) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key) = 0;
};

// The configuration the builders read their defaults from.
class IRemoteConfigManagerConfig {
public:
    virtual ~IRemoteConfigManagerConfig() = default;

    // Throws std::invalid_argument when the configuration holds a key twice.
    [[nodiscard]] virtual RemoteConfigDefaults Defaults() const = 0;
};

struct RemoteConfigManagerExtensions {
    // GetLong keeping its low 32 bits.
    [[nodiscard]] static std::int32_t GetInt(IRemoteConfigManager& manager, std::string_view key);
    // GetDouble narrowed to a 32-bit float.
    [[nodiscard]] static float GetFloat(IRemoteConfigManager& manager, std::string_view key);
};

namespace Internal {

// One source of remote values.
class IRemoteConfigBridge {
public:
    virtual ~IRemoteConfigBridge() = default;

    // Answers true when the source is ready.
    virtual engine::Task<bool> Initialize() = 0;
    [[nodiscard]] virtual bool GetBool(std::string_view key) = 0;
    [[nodiscard]] virtual std::int64_t GetLong(std::string_view key) = 0;
    [[nodiscard]] virtual double GetDouble(std::string_view key) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key) = 0;
};

}  // namespace Internal
}  // namespace Orvane
