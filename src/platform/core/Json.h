#pragma once

// JSON values with members kept in insertion order, and helpers that never throw.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFwd.h"

namespace engine {

// The deepest nesting of arrays and objects accepted in any JSON text read from outside (records,
// configuration, maps). No file of ours comes near it; a deeper text would make every recursive
// walk over the value (copy, compare, print) a stack risk, so it is refused while parsing.
inline constexpr int MaxJsonDepth = 64;

// The parsed value, or nothing when text is not one complete JSON value, nests deeper than
// MaxJsonDepth or holds a NUL byte. When error is given it receives why a text was refused.
std::optional<Json> TryParseJson(std::string_view text, std::string* error = nullptr) noexcept;
// Compact text (no spaces); invalid UTF-8 in strings is replaced rather than thrown on. Prints the
// whole value: for messages about a value that may be damaged, use JsonExcerpt.
std::string DumpJson(const Json& value);

// At most about maxChars of the value's compact text, for messages: strings escaped, a longer
// text cut with "...", nesting below MaxJsonDepth shown as "[...]" or "{...}". Never recurses
// deeper than MaxJsonDepth and never builds the whole text of a large value.
std::string JsonExcerpt(const Json& value, std::size_t maxChars = 80);
// text as a quoted JSON string of at most about maxChars, control bytes and invalid UTF-8 escaped
// or replaced, for echoing outside input in messages.
std::string TextExcerpt(std::string_view text, std::size_t maxChars = 60);

}  // namespace engine
