#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "core/services/Exceptions.h"

namespace Orvane {

// A default value of any kind; monostate is the empty value, which converts to nothing.
using RemoteConfigValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
// Key to default value.
using RemoteConfigDefaults = std::map<std::string, RemoteConfigValue, std::less<>>;

// A text that is not a number of the kind asked for.
class FormatException : public Exception {
public:
    explicit FormatException(const std::string& message) : Exception(message) {}
};

// A number text outside the range of the kind asked for.
class OverflowException : public Exception {
public:
    explicit OverflowException(const std::string& message) : Exception(message) {}
};

}  // namespace Orvane
