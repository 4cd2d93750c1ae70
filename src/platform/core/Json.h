#pragma once

// JSON values with members kept in insertion order, and helpers that never throw.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// The parsed value, or nothing when text is not one complete JSON value.
std::optional<Json> TryParseJson(std::string_view text) noexcept;
// Compact text (no spaces); invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& value);

}  // namespace engine
