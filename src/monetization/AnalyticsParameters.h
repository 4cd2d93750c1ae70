#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Orvane {

// A parameter value of one of the kinds every analytics back end accepts. The game itself passes
// 32-bit integers and strings: a plain int literal becomes std::int32_t, a string literal a string.
using AnalyticsValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

// An event's parameters: string keys, each at most once, enumerated in insertion order.
// Header-only so that any subsystem can send events without linking the analytics service.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    AnalyticsParameters() = default;
    // Entries in the given order; a repeated key replaces the earlier value in its place.
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // Inserts key at the end, or replaces its value in place when it is already present.
    void Set(std::string key, AnalyticsValue value);
    // Inserts key at the end only when it is absent; answers whether it was inserted.
    bool TryAdd(std::string key, AnalyticsValue value);
    // Removes key; answers whether it was present.
    bool Remove(std::string_view key);

    // The value under key, or nullptr; valid until the map next changes.
    [[nodiscard]] const AnalyticsValue* Find(std::string_view key) const;
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    [[nodiscard]] bool Empty() const { return _entries.empty(); }

    [[nodiscard]] const_iterator begin() const { return _entries.begin(); }
    [[nodiscard]] const_iterator end() const { return _entries.end(); }

    bool operator==(const AnalyticsParameters& other) const = default;

private:
    std::vector<Entry>::iterator Position(std::string_view key);

    std::vector<Entry> _entries;
};

inline AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) {
        Set(entry.first, entry.second);
    }
}

inline std::vector<AnalyticsParameters::Entry>::iterator AnalyticsParameters::Position(std::string_view key) {
    return std::find_if(_entries.begin(), _entries.end(), [key](const Entry& entry) { return entry.first == key; });
}

inline void AnalyticsParameters::Set(std::string key, AnalyticsValue value) {
    if (auto it = Position(key); it != _entries.end()) {
        it->second = std::move(value);
        return;
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

inline bool AnalyticsParameters::TryAdd(std::string key, AnalyticsValue value) {
    if (Position(key) != _entries.end()) {
        return false;
    }
    _entries.emplace_back(std::move(key), std::move(value));
    return true;
}

inline bool AnalyticsParameters::Remove(std::string_view key) {
    auto it = Position(key);
    if (it == _entries.end()) {
        return false;
    }
    _entries.erase(it);
    return true;
}

inline const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [key](const Entry& entry) { return entry.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace Orvane
