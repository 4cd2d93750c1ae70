#pragma once

#include <memory>
#include <string>

#include "monetization/remote/IRemoteConfigManager.h"

namespace Orvane::Internal {

// The local defaults as a source: ready at once. Each getter converts the stored value by its kind:
// a bool reads only as a bool; an integer as a bool (equal to 1), a long or a text; a float only as
// a double or a text; a text as anything (a bool when it is "true" in any letter case). Numbers
// parse and print the same in every locale. Raises std::out_of_range for an absent key,
// InvalidCastException (its message the key) for a kind that does not convert, and
// FormatException or OverflowException for a text that is no number of the kind asked for.
class LocalRemoteConfigBridge final : public IRemoteConfigBridge {
public:
    // The map may be shared with another bridge; nobody changes it.
    explicit LocalRemoteConfigBridge(std::shared_ptr<const RemoteConfigDefaults> defaults);

    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    [[nodiscard]] bool GetBool(std::string_view key) override;
    [[nodiscard]] std::int64_t GetLong(std::string_view key) override;
    [[nodiscard]] double GetDouble(std::string_view key) override;
    [[nodiscard]] std::string GetString(std::string_view key) override;

    // The text form of a value as GetString answers it (empty value: InvalidCastException).
    [[nodiscard]] static std::string TextOf(std::string_view key, const RemoteConfigValue& value);

private:
    [[nodiscard]] const RemoteConfigValue& Find(std::string_view key) const;

    std::shared_ptr<const RemoteConfigDefaults> _defaults;
};

}  // namespace Orvane::Internal
