/*
 * Turns a pattern and its wrapped arguments into text. FormatList scans the pattern once from left
 * to right and passes the spec of each valid placeholder to ToText, which chooses the conversion
 * by the argument's stored type. A number with a digit pattern first becomes a Decimal, and
 * ApplyDigitPattern then rounds and pads its digits as characters, with no further binary
 * arithmetic. A spec that is not a digit pattern is ignored and the argument prints in its plain
 * form.
 */
#include "platform/core/Format.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace engine {

namespace {

// A number as decimal digits: value = 0.digits x 10^point, sign apart.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros except for zero itself
    int point = 0;       // count of digits before the decimal point
};

Decimal FromUnsigned(unsigned long long value, bool negative) {
    Decimal decimal;
    decimal.negative = negative;
    decimal.digits = std::to_string(value);
    // An integer has its point after the last digit: 120 gives digits "120" and point 3, and zero
    // gives "0" and point 1.
    decimal.point = static_cast<int>(decimal.digits.size());
    return decimal;
}

// Like the managed runtime, a float is first cut to 7 significant digits and a double to 15,
// so binary noise (2.45f is 2.4500000477) does not decide a rounding.
Decimal FromFloating(double value, int significant) {
    Decimal decimal;
    decimal.negative = std::signbit(value);
    const std::string text = fmt::format("{:.{}e}", std::fabs(value), significant - 1);  // d.ddde+XX
    const std::size_t exponentAt = text.find('e');
    // Drops the '.' at index 1, which is present because significant is 7 or 15 and so leaves
    // decimals to print.
    decimal.digits = text.substr(0, 1) + text.substr(2, exponentAt - 2);
    // Scientific form keeps one digit before the point and Decimal keeps none, hence the + 1: 0.05
    // prints with exponent -02, so point becomes -1 and the value reads 0.5 x 10^-1.
    decimal.point = std::atoi(text.c_str() + exponentAt + 1) + 1;
    return decimal;
}

bool IsDigitPattern(std::string_view spec) {
    if (spec.empty()) return false;
    bool seenPoint = false;
    for (char c : spec) {
        if (c == '.') {
            if (seenPoint) return false;
            seenPoint = true;
        } else if (c != '0' && c != '#') {
            return false;
        }
    }
    return true;
}

std::string ApplyDigitPattern(Decimal number, std::string_view spec) {
    const std::size_t pointAt = spec.find('.');
    const std::string_view integerSpec = spec.substr(0, pointAt);
    const std::string_view fractionSpec =
        pointAt == std::string_view::npos ? std::string_view{} : spec.substr(pointAt + 1);
    std::size_t minInteger = 0;
    for (char c : integerSpec) minInteger += c == '0' ? 1 : 0;
    const int maxFraction = static_cast<int>(fractionSpec.size());
    const std::size_t lastZero = fractionSpec.rfind('0');
    // Decimals up to the last '0' are required and the '#' places after it are optional: "0.0#"
    // gives minFraction 1 and maxFraction 2.
    const int minFraction = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;

    // Round half away from zero at maxFraction decimals.
    const int keep = number.point + maxFraction;
    std::string& digits = number.digits;
    // The first digit lies beyond the place that decides the rounding, so the result is zero: 0.05
    // with "0" has point -1 and keep -1. With keep 0 the first digit still decides, so 0.5 becomes
    // 1.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp) {
            // Carries through trailing nines. 9.96 with "0.0" keeps "99", which turns to "00"; the
            // carry runs off the front, so '1' is inserted and point grows to 2, giving 10.0.
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++number.point;
            }
        }
    }

    // Places outside the stored digits read as '0', both after the end and before the start: with
    // point -1 the first decimal asks for index -1.
    auto digitAt = [&digits](int index) {
        return (index >= 0 && index < static_cast<int>(digits.size())) ? digits[index] : '0';
    };
    std::string integer;
    for (int index = 0; index < number.point; ++index) integer += digitAt(index);
    std::string fraction;
    for (int place = 0; place < maxFraction; ++place) fraction += digitAt(number.point + place);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    // Strip first, then pad, so the pattern alone decides on a leading zero: 0.5 prints as ".5"
    // with "#.#" and as "0.5" with "0.0".
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string{} : integer.substr(firstNonZero);
    if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');

    // Tested after rounding, so -0.04 with "0.0" prints "0.0" and not "-0.0".
    const bool isZero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    if (integer.empty() && fraction.empty()) integer.push_back('0');  // a "#" pattern on zero
    std::string text;
    if (number.negative && !isZero) text.push_back('-');
    text.append(integer);
    if (!fraction.empty()) {
        text.push_back('.');
        text.append(fraction);
    }
    return text;
}

template <class F>
std::string FloatingText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // fmt writes the shortest digits that read back as the same F. Keeping F as float matters:
    // 0.1f prints 0.1, while widened to double it would show its binary noise.
    return fmt::format("{}", value);
}

}  // namespace

std::string FormatArg::ToText(std::string_view spec) const {
    const bool pattern = IsDigitPattern(spec);
    return std::visit(
        [&](auto value) -> std::string {
            using V = decltype(value);
            if constexpr (std::is_same_v<V, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<V, char>) {
                return std::string(1, value);
            } else if constexpr (std::is_same_v<V, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<V, long long>) {
                if (!pattern) return std::to_string(value);
                // Negated as unsigned, because the magnitude of the lowest long long does not fit
                // in a long long.
                const unsigned long long magnitude =
                    value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
                return ApplyDigitPattern(FromUnsigned(magnitude, value < 0), spec);
            } else if constexpr (std::is_same_v<V, unsigned long long>) {
                return pattern ? ApplyDigitPattern(FromUnsigned(value, false), spec) : std::to_string(value);
            } else {
                // NaN and the infinities have no digits to lay out, so they ignore the pattern.
                if (!pattern || !std::isfinite(value)) return FloatingText(value);
                return ApplyDigitPattern(FromFloating(value, std::is_same_v<V, float> ? 7 : 15), spec);
            }
        },
        _value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Placeholders consume their own closing brace below, so a '}' seen here is literal,
        // whether single or doubled.
        if (c == '}') {
            out += '}';
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = pattern.find('}', i + 1);
        // An unclosed placeholder ends the scan, and the rest of the pattern is copied as written.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view inner = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = inner.find(':');
        const std::string_view indexText = inner.substr(0, colon);
        const std::string_view spec = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
        // Six digits at most keep a valid index at or below 999999, so a number that wrapped
        // around cannot select an argument.
        bool valid = !indexText.empty() && indexText.size() <= 6;
        std::size_t index = 0;
        for (char digit : indexText) {
            if (digit < '0' || digit > '9') {
                valid = false;
                break;
            }
            index = index * 10 + static_cast<std::size_t>(digit - '0');
        }
        if (valid && index < args.size())
            out += args[index].ToText(spec);
        else
            out.append(pattern.substr(i, close - i + 1));
        i = close + 1;
    }
    return out;
}

}  // namespace engine
