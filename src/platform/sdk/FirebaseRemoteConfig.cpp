/*
 * Keeps fetched, active and default values as texts and answers lookups from the active ones
 * first. A fetch fills the fetched set and marks it as waiting; activation copies it over the
 * active set and clears the mark. Both steps save the state file, which the constructor reads
 * back, so a fetch in one run can be activated in the next. The script, the fetch count and the
 * single instance share one static holder, and waiting coroutines ask for the instance again after
 * their delay because Reset may have replaced it.
 */
#include "platform/sdk/FirebaseRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"

namespace engine {
namespace {

struct Scripted {
    FirebaseRemoteConfig::Script script;
    int fetches = 0;
    std::unique_ptr<FirebaseRemoteConfig> instance;
};

Scripted& State() {
    static Scripted state;
    return state;
}

// The casts to unsigned char matter: std::isspace is undefined for a negative char, which bytes
// above 127 can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Gives nothing when the file cannot be opened; an empty file gives an empty text instead.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A string is taken without its JSON quotes, while 5 becomes "5" and true becomes "true", so the
// ConfigValue readers can parse them.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : DumpJson(value); }

// A JSON object of key to value as texts; nothing when it is not an object.
std::optional<std::map<std::string, std::string>> ReadValues(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) values[key] = TextOf(value);
    return values;
}

Json ToJson(const std::map<std::string, std::string>& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) json[key] = value;
    return json;
}

// Load compares against these same words, so both places must change together.
const char* StatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "success";
        case LastFetchStatus::Failure:
            return "failure";
        default:
            return "pending";
    }
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    std::string lower(Trim(_text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "y" || lower == "on";
}

// std::from_chars accepts no leading plus, so it is removed first. The whole trimmed text must be
// a number in range: " +42 " reads as 42, while "42px", "4.5" and an overflowing number read as 0.
std::int64_t ConfigValue::LongValue() const {
    std::string_view text = Trim(_text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

// Follows the rules of LongValue with a floating-point parse: "1e3" reads as 1000, and "1,5" reads
// as 0 because the comma is left over.
double ConfigValue::DoubleValue() const {
    std::string_view text = Trim(_text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0.0;
}

FirebaseRemoteConfig::FirebaseRemoteConfig() { Load(); }

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
    auto& instance = State().instance;
    if (!instance) instance.reset(new FirebaseRemoteConfig());
    return *instance;
}

void FirebaseRemoteConfig::Load() {
    const auto path = DataFolder::Get() / StateFileName;
    auto text = ReadFile(path);
    if (!text) return;  // a first run
    auto json = TryParseJson(*text);
    if (!json || !json->is_object()) {
        Console::Warning("FirebaseRemoteConfig: " + path.string() + " is unreadable; starting without fetched values");
        return;
    }
    // A missing or unknown status word counts as success.
    const std::string status = json->value("last_fetch_status", std::string("success"));
    _status = status == "failure"   ? LastFetchStatus::Failure
              : status == "pending" ? LastFetchStatus::Pending
                                    : LastFetchStatus::Success;
    _hasFetched = json->value("has_fetched", false);
    // An entry that is not an object is read as an empty map, without giving up the rest of the
    // state.
    if (auto it = json->find("fetched"); it != json->end()) _fetched = ReadValues(*it).value_or(decltype(_fetched){});
    if (auto it = json->find("active"); it != json->end()) _active = ReadValues(*it).value_or(decltype(_active){});
}

// The defaults are left out, since each run sets its own.
void FirebaseRemoteConfig::Save() const {
    Json json = Json::object();
    json["last_fetch_status"] = StatusName(_status);
    json["has_fetched"] = _hasFetched;
    json["fetched"] = ToJson(_fetched);
    json["active"] = ToJson(_active);
    // Written beside the state and renamed over it, so a crash mid-save keeps the previous state.
    const auto folder = DataFolder::Get();
    // The error is not examined here: if the folder could not be made, the write below fails and
    // is reported there.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / StateFileName;
    auto partial = path;
    partial += ".partial";
    {
        // The enclosing block closes the stream before the rename, which some platforms refuse for
        // an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << DumpJson(json);
        if (!out.flush()) {
            Console::Warning("FirebaseRemoteConfig: cannot write " + partial.string());
            return;
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) Console::Warning("FirebaseRemoteConfig: cannot replace " + path.string() + ": " + ec.message());
}

Task<bool> FirebaseRemoteConfig::ActivateAsync() {
    co_await DelayRealtime(0);
    // The instance may have been reset by a test meanwhile: act on the current one.
    auto& self = DefaultInstance();
    if (!self._hasFetched) co_return false;
    // The whole set is replaced, not merged: a key missing from the last fetch loses its active
    // value and falls back to its default.
    self._active = self._fetched;
    // Clearing the mark makes a second activation without a new fetch answer false.
    self._hasFetched = false;
    self.Save();
    co_return true;
}

Task<> FirebaseRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    co_await DelayRealtime(0);
    DefaultInstance()._defaults = std::move(defaults);
}

// This is a plain function, not a coroutine, so the count and the saved Pending status are in
// place before it returns. A run that ends during the fetch therefore leaves "pending" in the
// file.
Task<> FirebaseRemoteConfig::FetchAsync() {
    ++State().fetches;
    _status = LastFetchStatus::Pending;
    Save();
    return Fetch(State().script);
}

Task<> FirebaseRemoteConfig::Fetch(Script script) {
    if (script.fetch == Answer::Never) {
        // A source nobody keeps: the fetch never ends.
        co_await TaskCompletionSource<>().GetTask();
    }
    co_await DelayRealtime(script.fetch == Answer::Slow ? script.slowMilliseconds : 0);
    auto& self = DefaultInstance();
    // This helper always throws, so the code after a call to it may rely on the tested condition,
    // as the dereference of read below does.
    auto fail = [&self](const std::string& reason) {
        self._status = LastFetchStatus::Failure;
        self.Save();
        throw std::runtime_error("Remote config fetch failed: " + reason);
    };
    if (script.fetch == Answer::Failure) fail("no connection");
    const auto source = script.source.empty() ? DataFolder::Get() / SourceFileName : script.source;
    std::map<std::string, std::string> values;
    // Without a source file, values stays empty and the fetch still succeeds with an empty set.
    if (std::filesystem::exists(source)) {
        auto text = ReadFile(source);
        auto json = text ? TryParseJson(*text) : std::nullopt;
        auto read = json ? ReadValues(*json) : std::nullopt;
        if (!read) fail(source.string() + " is not a JSON object");
        values = std::move(*read);
    }
    self._fetched = std::move(values);
    self._hasFetched = true;
    self._status = LastFetchStatus::Success;
    self.Save();
}

// The result holds its own copy of the text, so it stays valid when a later activation replaces
// the map.
ConfigValue FirebaseRemoteConfig::GetValue(std::string_view key) const {
    const std::string name(key);
    if (auto it = _active.find(name); it != _active.end()) return ConfigValue(it->second);
    if (auto it = _defaults.find(name); it != _defaults.end()) return ConfigValue(it->second);
    return ConfigValue();
}

void FirebaseRemoteConfig::SetScript(Script script) { State().script = std::move(script); }

int FirebaseRemoteConfig::FetchCount() { return State().fetches; }

// The state file is left in place, so the next instance loads what was saved; defaults are lost
// with the old instance.
void FirebaseRemoteConfig::Reset() {
    State().script = Script{};
    State().fetches = 0;
    State().instance.reset();
}

}  // namespace engine
