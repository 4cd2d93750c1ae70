#pragma once

// Stand-in of the Firebase remote-configuration SDK. A fetch reads the "server's" values from a
// local JSON file (an object of key to value); what was fetched, what was activated and the status
// of the last fetch are kept in the data folder (remote_config_state.json), so the next run can
// activate what this one fetched. Answers come through the frame loop, never within the call, and
// tests script the fetch: success, failure, slow (after a delay) or never.
//
// Values are texts. A default or a fetched value that is not a string keeps its JSON text.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Task.h"

namespace engine {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

struct ConfigInfo {
    engine::LastFetchStatus LastFetchStatus = engine::LastFetchStatus::Success;
};

// One value as the SDK answers it. A key with neither an active nor a default value reads as the
// empty text: false, 0 and 0.0.
class ConfigValue {
public:
    explicit ConfigValue(std::string text = {}) : _text(std::move(text)) {}

    // "true", "1", "yes", "y" and "on" (any letter case) are true; anything else false.
    [[nodiscard]] bool BooleanValue() const;
    // The text as a 64-bit integer, 0 when it is not one.
    [[nodiscard]] std::int64_t LongValue() const;
    // The text as a number (read the same in every locale), 0 when it is not one.
    [[nodiscard]] double DoubleValue() const;
    [[nodiscard]] const std::string& StringValue() const { return _text; }

private:
    std::string _text;
};

class FirebaseRemoteConfig {
public:
    enum class Answer { Success, Failure, Slow, Never };

    struct Script {
        Answer fetch = Answer::Success;
        // Real time a slow fetch takes.
        int slowMilliseconds = 2000;
        // The file a fetch reads; empty means DataFolder()/remote_config_source.json. A missing file
        // is a server without values (a successful, empty fetch); an unreadable one fails the fetch.
        std::filesystem::path source;
    };

    static constexpr std::string_view StateFileName = "remote_config_state.json";
    static constexpr std::string_view SourceFileName = "remote_config_source.json";

    // The one instance; its state is read from the data folder on first use.
    static FirebaseRemoteConfig& DefaultInstance();

    [[nodiscard]] ConfigInfo Info() const { return {_status}; }
    // Makes the last fetched values the active ones (kept for later runs); answers whether any
    // fetched values were waiting to be activated.
    Task<bool> ActivateAsync();
    // Replaces the defaults (not kept: each run sets its own).
    Task<> SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Fetches the source's values and keeps them for a later activation. A failure keeps the values
    // fetched earlier and raises std::runtime_error("Remote config fetch failed: <reason>").
    Task<> FetchAsync();
    // The active value of key, else its default, else the empty value.
    [[nodiscard]] ConfigValue GetValue(std::string_view key) const;

    // The behaviour of later fetches (default: Success, no file set).
    static void SetScript(Script script);
    // Number of fetches started since the last Reset.
    static int FetchCount();
    // Forgets the instance (the next use reads the data folder again, as a new run does) and
    // restores the default script; for tests.
    static void Reset();

private:
    FirebaseRemoteConfig();
    void Load();
    void Save() const;
    Task<> Fetch(Script script);

    LastFetchStatus _status = LastFetchStatus::Success;
    bool _hasFetched = false;  // fetched values wait for activation
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    std::map<std::string, std::string> _defaults;
};

}  // namespace engine
