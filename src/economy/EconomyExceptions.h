#pragma once

#include <stdexcept>
#include <string>

#include "core/services/Exceptions.h"

namespace Orvane {

// A bundle names an id that is no store item: a fault in the designers' data.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

// An argument that the operation cannot work with, such as a chain of items that loops.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

// A search that finds no element.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Orvane
