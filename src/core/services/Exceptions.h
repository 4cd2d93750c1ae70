#pragma once

#include <stdexcept>
#include <string>

namespace Orvane {

// A fault of the program's wiring or of a failed operation, carrying the system's exact message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// An object was asked for as a type it is not.
class InvalidCastException : public Exception {
public:
    explicit InvalidCastException(const std::string& message) : Exception(message) {}
};

}  // namespace Orvane
