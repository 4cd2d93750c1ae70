/*
 * Records analytics calls as JSON objects, in memory and through SdkCallLog, in the order they are
 * made. Every LogEvent overload builds its object from EventCall and ends in Write, provided the
 * enabled flag allows it. Write itself does not look at the flag, so its callers must.
 */
#include "platform/sdk/FirebaseAnalytics.h"

#include "platform/core/Json.h"
#include "platform/sdk/SdkCallLog.h"

namespace engine {
namespace {

struct Recorder {
    bool enabled = true;
    std::vector<Json> calls;
};

Recorder& State() {
    static Recorder state;
    return state;
}

void Write(Json call) {
    // Appended first, because the move below gives up the contents of call.
    SdkCallLog::Append("FirebaseAnalytics", FirebaseAnalytics::LogFileName, call);
    State().calls.push_back(std::move(call));
}

Json EventCall(std::string_view name) {
    Json call = Json::object();
    call["call"] = "LogEvent";
    call["name"] = name;
    return call;
}

// The kind becomes the key of the value, so the type survives in the record: name "level" with
// int32 3 gives {"name": "level", "int32": 3}.
template <class V>
Json ParameterJson(std::string_view name, std::string_view kind, const V& value) {
    Json parameter = Json::object();
    parameter["name"] = name;
    parameter[std::string(kind)] = value;
    return parameter;
}

template <class V>
void LogOne(std::string_view name, std::string_view parameterName, std::string_view kind, const V& value) {
    if (!State().enabled) {
        return;
    }
    Json call = EventCall(name);
    call["parameter"] = ParameterJson(parameterName, kind, value);
    Write(std::move(call));
}

}  // namespace

// Written whatever the flag says, so that switching off is itself on record.
void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    State().enabled = enabled;
    Json call = Json::object();
    call["call"] = "SetAnalyticsCollectionEnabled";
    call["enabled"] = enabled;
    Write(std::move(call));
}

void FirebaseAnalytics::LogEvent(std::string_view name) {
    if (State().enabled) {
        Write(EventCall(name));
    }
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    LogOne(name, parameterName, "string", value);
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    LogOne(name, parameterName, "double", value);
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) {
    LogOne(name, parameterName, "int64", value);
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value) {
    LogOne(name, parameterName, "int32", value);
}

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!State().enabled) {
        return;
    }
    Json list = Json::array();
    for (const auto& parameter : parameters) {
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // An alternative other than std::string or double is labelled "int64", so a new
                // type in Parameter needs its own branch here.
                const std::string_view kind = std::is_same_v<V, std::string> ? "string"
                                              : std::is_same_v<V, double>    ? "double"
                                                                             : "int64";
                list.push_back(ParameterJson(parameter.Name(), kind, value));
            },
            parameter.GetValue());
    }
    Json call = EventCall(name);
    // An empty vector still gives an empty "parameters" array, unlike the overload that takes a
    // name alone, which has no such key.
    call["parameters"] = std::move(list);
    Write(std::move(call));
}

const std::vector<Json>& FirebaseAnalytics::Calls() { return State().calls; }

// Drops the recorded calls and turns collection back on; the log written through SdkCallLog is not
// touched here.
void FirebaseAnalytics::Reset() { State() = Recorder{}; }

}  // namespace engine
