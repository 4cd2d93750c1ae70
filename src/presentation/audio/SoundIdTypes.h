#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "presentation/audio/SoundId.h"

namespace Orvane {

// The enumerations that configuration assets may name as their sound id type ("App.Audio"), with
// their values in ascending order and their names. Process-wide; main thread only.
class SoundIdTypes {
public:
    struct Entry {
        std::string name;  // full name, as assets write it
        const std::type_info* type = nullptr;
        std::vector<std::pair<std::int64_t, std::string>> values;  // ascending by value
    };

    // Registers (or replaces) an enumeration from its name table, in any order.
    template <class E, class Table>
    static void Register(std::string name, const Table& table);

    // nullptr when no enumeration is registered under name.
    [[nodiscard]] static const Entry* Find(std::string_view name);
    // "Name" of the value when its type is registered, otherwise "<type>(<value>)", for messages.
    [[nodiscard]] static std::string Describe(const SoundId& id);

private:
    static void Add(Entry entry);
};

template <class E, class Table>
void SoundIdTypes::Register(std::string name, const Table& table) {
    Entry entry{std::move(name), &typeid(E), {}};
    for (const auto& row : table) {
        const auto& [value, text] = row;
        entry.values.emplace_back(static_cast<std::int64_t>(value), std::string(text));
    }
    Add(std::move(entry));
}

}  // namespace Orvane
