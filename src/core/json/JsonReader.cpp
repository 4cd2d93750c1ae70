/*
 * Checks JSON values by kind and range and collects what is wrong, so callers test a bool or a
 * pointer instead of catching exceptions. Faults from the lookups and the ReadValue overloads all
 * end in the virtual ReportAt, which lets a derived reader redirect them. Member names are
 * relative to _prefix, which FieldScope swaps in and out, while a path given to ReadValue is
 * already full. FaultText and LogFaults work on the faults that the base ReportAt has stored.
 */
#include "core/json/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane {

// The path replaces the prefix and is not appended to it, so it must be a full one, as ElementPath
// builds. Nested scopes must end in reverse order, since each puts back the prefix it found.
JsonReader::FieldScope::FieldScope(JsonReader& reader, std::string path)
    : _reader(reader), _previous(std::exchange(reader._prefix, std::move(path))) {}

JsonReader::FieldScope::~FieldScope() { _reader._prefix = std::move(_previous); }

// An empty member stands for the object itself. With the prefix "monsters[1]", "count" gives
// "monsters[1].count" and an empty member gives "monsters[1]".
std::string JsonReader::FieldPath(std::string_view member) const {
    if (_prefix.empty()) {
        return std::string(member);
    }
    if (member.empty()) {
        return _prefix;
    }
    return _prefix + "." + std::string(member);
}

std::string JsonReader::ElementPath(std::string_view member, std::size_t index) const {
    return FieldPath(member) + "[" + std::to_string(index) + "]";
}

void JsonReader::Report(std::string_view member, std::string message) {
    ReportAt(FieldPath(member), std::move(message));
}

void JsonReader::ReportAt(std::string path, std::string message) {
    _faults.push_back({std::move(path), std::move(message)});
}

// The constant false lets a reader record the fault and fail in a single return statement.
bool JsonReader::WrongKind(const std::string& path, std::string_view expected, const engine::Json& value) {
    const std::string shown = engine::JsonExcerpt(value, 60);
    ReportAt(path, "expected " + std::string(expected) + ", found " + shown);
    return false;
}

std::string JsonReader::FaultText() const {
    std::string text;
    for (const JsonFault& fault : _faults) {
        if (!text.empty()) {
            text += "; ";
        }
        // A fault without a path, from a value read as a whole, shows its message alone.
        if (!fault.path.empty()) {
            text += fault.path + ": ";
        }
        text += fault.message;
    }
    return text;
}

void JsonReader::LogFaults(std::string_view subject, std::string_view suffix) {
    if (_faults.empty()) {
        return;
    }
    engine::Console::Error(std::string(subject) + ": " + FaultText() + std::string(suffix));
    // Cleared once written, so a reader used again doesn't repeat old faults.
    _faults.clear();
}

bool JsonReader::ExpectObject(const engine::Json& data) {
    return data.is_object() || WrongKind(FieldPath({}), "an object", data);
}

// The pointer leads into data and is valid only while data lives unchanged. An explicit null fails
// like an absent member but gets its own message.
const engine::Json* JsonReader::Member(const engine::Json& data, std::string_view member) {
    if (!ExpectObject(data)) {
        return nullptr;
    }
    auto it = data.find(std::string(member));
    if (it == data.end()) {
        Report(member, "missing");
        return nullptr;
    }
    if (it->is_null()) {
        Report(member, "missing (null)");
        return nullptr;
    }
    return &*it;
}

const engine::Json* JsonReader::OptionalMember(const engine::Json& data, std::string_view member) {
    if (!ExpectObject(data)) {
        return nullptr;
    }
    auto it = data.find(std::string(member));
    return it == data.end() || it->is_null() ? nullptr : &*it;
}

const engine::Json* JsonReader::RequiredArray(const engine::Json& data, std::string_view member) {
    const engine::Json* found = Member(data, member);
    if (found == nullptr) {
        return nullptr;
    }
    // Member has already dealt with null, so that is reported as missing and not as a wrong kind.
    if (!found->is_array()) {
        WrongKind(FieldPath(member), "an array", *found);
        return nullptr;
    }
    return found;
}

bool JsonReader::TryInt(const engine::Json& value, int& out) {
    // Unsigned values must come first, because is_number_integer() is true for them as well. Read
    // as signed 64-bit, 18446744073709551615 would turn into -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Compared in 64 bits before narrowing: -2147483648 is accepted, -2147483649 is refused
        // and out stays as it was.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    return false;
}

bool JsonReader::ReadValue(const engine::Json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
        return WrongKind(path, "true or false", value);
    }
    out = value.get<bool>();
    return true;
}

bool JsonReader::ReadValue(const engine::Json& value, const std::string& path, int& out) {
    // Kind and range are tested apart to give different messages. A number written as 3.0 is held
    // as floating point and is refused here.
    if (!value.is_number_integer()) {
        return WrongKind(path, "a whole number", value);
    }
    if (!TryInt(value, out)) {
        return WrongKind(path, "a whole number in the 32-bit range", value);
    }
    return true;
}

bool JsonReader::ReadValue(const engine::Json& value, const std::string& path, float& out) {
    if (!value.is_number()) {
        return WrongKind(path, "a number", value);
    }
    // Read as a double so that the range can be tested before narrowing: 1e39 fits a double but
    // not a float. Whole numbers are accepted too.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return WrongKind(path, "a number in the float range", value);
    }
    out = static_cast<float>(number);
    return true;
}

bool JsonReader::ReadValue(const engine::Json& value, const std::string& path, std::string& out) {
    const std::string* text = Text(value, path, "a text");
    if (text == nullptr) {
        return false;
    }
    out = *text;
    return true;
}

// Gives a pointer to the string inside value, without a copy, so value must outlive its use. The
// expected wording comes from the caller, because enumerations ask for "a value name" here.
const std::string* JsonReader::Text(const engine::Json& value, const std::string& path, std::string_view expected) {
    if (!value.is_string()) {
        WrongKind(path, expected, value);
        return nullptr;
    }
    return &value.get_ref<const std::string&>();
}

// For a value that is a string, as an enumeration needs, but whose name TryParse refuses.
void JsonReader::UnknownName(const std::string& path, const engine::Json& value) {
    ReportAt(path, "unknown value " + engine::JsonExcerpt(value, 60));
}

bool JsonReader::ArraySize(const engine::Json& value, const std::string& path, std::size_t& size) {
    if (!value.is_array()) {
        return WrongKind(path, "an array", value);
    }
    size = value.size();
    return true;
}

// The index is not checked: array must be a JSON array and index below the size that ArraySize
// gave.
const engine::Json& JsonReader::Element(const engine::Json& array, std::size_t index) { return array[index]; }

// Numbers are shown as JSON writes them, so a message quotes the file's own text.
void JsonReader::Negative(const std::string& path, int value) {
    ReportAt(path, "must not be negative (is " + engine::DumpJson(engine::Json(value)) + ")");
}

void JsonReader::Negative(const std::string& path, float value) {
    ReportAt(path, "must not be negative (is " + engine::DumpJson(engine::Json(value)) + ")");
}

// Zero is a fault here, while Negative is used only for values below 0.
void JsonReader::NotPositive(const std::string& path, int value) {
    ReportAt(path, "must be above 0 (is " + engine::DumpJson(engine::Json(value)) + ")");
}

void JsonReader::NotPositive(const std::string& path, float value) {
    ReportAt(path, "must be above 0 (is " + engine::DumpJson(engine::Json(value)) + ")");
}

}  // namespace Orvane
