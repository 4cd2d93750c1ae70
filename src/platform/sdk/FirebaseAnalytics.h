#pragma once

// Stand-in of the Firebase analytics SDK. Every call is fire-and-forget: it is written as one JSON
// line to DataFolder()/analytics_log.jsonl and to the console, and kept in memory for tests. While
// collection is switched off, events are dropped (the switch itself is still written). Readiness is
// the platform check of FirebaseApp, not answered here.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/JsonFwd.h"

namespace engine {

// One parameter of an event sent with several: a name and a string, 64-bit integer or 64-bit float.
class Parameter {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    Parameter(std::string name, std::string value) : _name(std::move(name)), _value(std::move(value)) {}
    Parameter(std::string name, std::int64_t value) : _name(std::move(name)), _value(value) {}
    Parameter(std::string name, double value) : _name(std::move(name)), _value(value) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const Value& GetValue() const { return _value; }

private:
    std::string _name;
    Value _value;
};

class FirebaseAnalytics {
public:
    static constexpr std::string_view EventScreenView = "screen_view";
    static constexpr std::string_view ParameterScreenName = "screen_name";
    static constexpr std::string_view LogFileName = "analytics_log.jsonl";

    static void SetAnalyticsCollectionEnabled(bool enabled);

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value);
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    // The calls written since the last Reset, oldest first. An event line reads
    // {"call":"LogEvent","name":..} plus "parameter":{..} for the one-parameter forms or
    // "parameters":[..] for the array form; a parameter is {"name":..,"<kind>":value} with kind
    // "string", "int32", "int64" or "double".
    [[nodiscard]] static const std::vector<Json>& Calls();
    // Collection on and no recorded calls, for test set-up (the file is left alone).
    static void Reset();
};

}  // namespace engine
