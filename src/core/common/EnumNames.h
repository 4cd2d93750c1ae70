#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace App {

// One row of an enumeration's name table: the value and the name the game prints and parses.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// The name of value in table; the decimal value for one outside the table, so a stray value still
// prints as something readable instead of failing.
template <class E, std::size_t N>
[[nodiscard]] std::string EnumToString(const std::array<EnumName<E>, N>& table, E value) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value named exactly name (case-sensitive); nothing for an unknown name.
template <class E, std::size_t N>
[[nodiscard]] constexpr std::optional<E> EnumFromString(const std::array<EnumName<E>, N>& table,
                                                        std::string_view name) {
    for (const auto& entry : table) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// True when value is one of the table's values.
template <class E, std::size_t N>
[[nodiscard]] constexpr bool EnumIsDefined(const std::array<EnumName<E>, N>& table, E value) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return true;
        }
    }
    return false;
}

}  // namespace App
