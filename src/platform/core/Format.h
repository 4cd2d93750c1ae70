#pragma once

// The small formatter for the system's own texts: "{0}" inserts an argument, "{0:0}" rounds a
// number to an integer, "{1:00}" pads it to two digits, "{0:0.0}" keeps one decimal (any
// pattern of '0' and '#' digits with an optional '.'; halves round away from zero). "{{" and
// "}}" write a brace. A placeholder whose index has no argument, or that is not a number, is
// left as written. Arguments are inserted as text and never read as patterns themselves.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of Format; holds a view of string arguments, so it must not outlive them.
class FormatArg {
public:
    FormatArg(bool value) : _value(value) {}
    FormatArg(char value) : _value(value) {}
    template <std::signed_integral T>
    FormatArg(T value) : _value(static_cast<long long>(value)) {}
    template <std::unsigned_integral T>
    FormatArg(T value) : _value(static_cast<unsigned long long>(value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(const std::string& value) : _value(std::string_view(value)) {}
    FormatArg(const char* value) : _value(std::string_view(value != nullptr ? value : "")) {}

    // The argument as text; spec is the part after ':' in the placeholder (may be empty).
    std::string ToText(std::string_view spec) const;

private:
    std::variant<bool, char, long long, unsigned long long, float, double, std::string_view> _value;
};

// Format with the arguments already wrapped.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

}  // namespace engine
