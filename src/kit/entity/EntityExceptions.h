#pragma once

#include <stdexcept>
#include <string>

#include "core/services/Exceptions.h"

namespace Orvane {

// A required value was missing; ParamName() says which (the entity factory puts its whole
// complaint there, "Cannot find prefab for type ...").
class ArgumentNullException : public Exception {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : Exception("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}

    [[nodiscard]] const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// An index or key was not where the caller said it was.
class IndexOutOfRangeException : public Exception {
public:
    explicit IndexOutOfRangeException(const std::string& message) : Exception(message) {}
};

}  // namespace Orvane
