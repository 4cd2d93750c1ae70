/*
 * Converts locally stored defaults to the type a caller asks for. A getter looks the value up with
 * Find, tests the variant's alternatives one after another and returns on the first that fits;
 * stored texts go through ParseLong or ParseDouble when a number is wanted, and a kind with no
 * branch ends in Cast. Reads change nothing, since the map is shared and const.
 */
#include "monetization/remote/LocalRemoteConfigBridge.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "platform/core/Format.h"

namespace Orvane::Internal {
namespace {

// The cast to unsigned char is needed because std::isspace is undefined for a negative char, which
// a non-ASCII byte can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

[[noreturn]] void Cast(std::string_view key) { throw InvalidCastException(std::string(key)); }

std::int64_t ParseLong(std::string_view original) {
    std::string_view text = Trim(original);
    // std::from_chars takes neither leading blanks nor a plus sign, so both go first: " +42 "
    // reads as 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested ahead of the format check: 9223372036854775808, one past the largest value, is all
    // digits yet does not fit.
    if (error == std::errc::result_out_of_range) {
        throw OverflowException("Value was either too large or too small for an Int64.");
    }
    // The parse must use up the whole text: "12.5" stops at the point and is refused, not cut to
    // 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw FormatException("The input string '" + std::string(original) + "' was not in a correct format.");
    }
    return value;
}

double ParseDouble(std::string_view original) {
    std::string_view text = Trim(original);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    // Exponents are accepted here, so "1.5e3" reads as 1500.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw OverflowException("Value was either too large or too small for a Double.");
    }
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw FormatException("The input string '" + std::string(original) + "' was not in a correct format.");
    }
    return value;
}

}  // namespace

// A null map becomes an empty one, so Find can use the pointer unchecked and simply reports each
// key as absent.
LocalRemoteConfigBridge::LocalRemoteConfigBridge(std::shared_ptr<const RemoteConfigDefaults> defaults)
    : _defaults(defaults ? std::move(defaults) : std::make_shared<const RemoteConfigDefaults>()) {}

const RemoteConfigValue& LocalRemoteConfigBridge::Find(std::string_view key) const {
    auto it = _defaults->find(key);
    if (it == _defaults->end()) {
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
    }
    return it->second;
}

bool LocalRemoteConfigBridge::GetBool(std::string_view key) {
    const auto& value = Find(key);
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    // A stored 2 reads as false and does not raise.
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i == 1;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l == 1;
    // Blanks are not trimmed and other texts raise nothing: "TRUE" is true, while "1" and " true"
    // are false.
    if (const auto* s = std::get_if<std::string>(&value)) {
        std::string lower = *s;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower == "true";
    }
    Cast(key);
}

std::int64_t LocalRemoteConfigBridge::GetLong(std::string_view key) {
    const auto& value = Find(key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    if (const auto* s = std::get_if<std::string>(&value)) return ParseLong(*s);
    Cast(key);
}

double LocalRemoteConfigBridge::GetDouble(std::string_view key) {
    const auto& value = Find(key);
    // An integer has no branch here: a stored 5 raises, while the text "5" reads as 5.0.
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return ParseDouble(*s);
    Cast(key);
}

std::string LocalRemoteConfigBridge::GetString(std::string_view key) { return TextOf(key, Find(key)); }

std::string LocalRemoteConfigBridge::TextOf(std::string_view key, const RemoteConfigValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
    if (const auto* f = std::get_if<float>(&value)) return engine::Format("{0}", *f);
    if (const auto* d = std::get_if<double>(&value)) return engine::Format("{0}", *d);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    Cast(key);
}

}  // namespace Orvane::Internal
