#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/JsonFwd.h"

namespace Orvane {

namespace Internal {
template <class T>
inline constexpr bool IsJsonArrayOf = false;
template <class U>
inline constexpr bool IsJsonArrayOf<std::vector<U>> = true;
}  // namespace Internal

// One fault found while reading: the member's path ("monsters[1].count"; empty for the value read
// as a whole) and what is wrong with it.
struct JsonFault {
    std::string path;
    std::string message;

    friend bool operator==(const JsonFault&, const JsonFault&) = default;
};

// Reads JSON (configuration assets, stored records) into typed values without throwing. Every
// fault is recorded with the member's path and reading goes on, so one pass reports every problem;
// a member that is missing or of the wrong kind keeps the value it had (the default).
//
// Values read: bool, int (32-bit), float (finite, in range), std::string, an enumeration by value
// name (TryParse beside the enumeration), and std::vector of these.
class JsonReader {
public:
    JsonReader() = default;
    virtual ~JsonReader() = default;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Prefixes member paths while alive, for reading an element or a nested object:
    // JsonReader::FieldScope scope(reader, reader.ElementPath("monsters", 1));
    class FieldScope {
    public:
        FieldScope(JsonReader& reader, std::string path);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        JsonReader& _reader;
        std::string _previous;
    };

    // The member's path below the current prefix; ElementPath adds an index: "monsters[2]".
    [[nodiscard]] std::string FieldPath(std::string_view member) const;
    [[nodiscard]] std::string ElementPath(std::string_view member, std::size_t index) const;

    // False, with the fault recorded, when data is not an object.
    bool ExpectObject(const engine::Json& data);
    // data[member]; nullptr, with the fault recorded, when it is missing or null (or data is not an
    // object).
    const engine::Json* Member(const engine::Json& data, std::string_view member);
    // data[member]; nullptr without a fault when it is missing or null (data not being an object is
    // still a fault).
    const engine::Json* OptionalMember(const engine::Json& data, std::string_view member);
    // data[member] as an array; nullptr, with the fault recorded, when missing or not an array.
    const engine::Json* RequiredArray(const engine::Json& data, std::string_view member);

    // data[member] as a T. False, with the fault recorded, when missing or of the wrong kind.
    template <class T>
    bool Required(const engine::Json& data, std::string_view member, T& value);
    // As Required, but a missing or null member is no fault: value keeps its default.
    template <class T>
    bool Optional(const engine::Json& data, std::string_view member, T& value);
    // As Required, and the value (each element of a vector) must not be negative.
    template <class T>
    bool RequiredNonNegative(const engine::Json& data, std::string_view member, T& value);
    // As Required, and the value must be above 0.
    template <class T>
    bool RequiredPositive(const engine::Json& data, std::string_view member, T& value);

    // Reads one JSON value as a T; path names it in faults. out is left as it was on a fault.
    bool ReadValue(const engine::Json& value, const std::string& path, bool& out);
    bool ReadValue(const engine::Json& value, const std::string& path, int& out);
    bool ReadValue(const engine::Json& value, const std::string& path, float& out);
    bool ReadValue(const engine::Json& value, const std::string& path, std::string& out);
    template <class E>
    requires std::is_enum_v<E>
    bool ReadValue(const engine::Json& value, const std::string& path, E& out);
    template <class T>
    bool ReadValue(const engine::Json& value, const std::string& path, std::vector<T>& out);

    // The 32-bit integer value holds; false, with no fault recorded, when it holds none.
    [[nodiscard]] static bool TryInt(const engine::Json& value, int& out);

    // Records a fault of member (a path relative to the current prefix; empty for the object
    // itself).
    void Report(std::string_view member, std::string message);
    // Records a fault at a full path. A reader over several files (the gameplay configuration's)
    // records its faults its own way.
    virtual void ReportAt(std::string path, std::string message);
    // Records "expected <expected>, found <value>" at path (a short escaped excerpt of the value);
    // always false.
    bool WrongKind(const std::string& path, std::string_view expected, const engine::Json& value);

    [[nodiscard]] const std::vector<JsonFault>& Faults() const { return _faults; }
    [[nodiscard]] bool Clean() const { return _faults.empty(); }
    // Every fault, "<path>: <message>; ..."; empty when there are none.
    [[nodiscard]] std::string FaultText() const;
    // Forgets the faults recorded so far.
    void ClearFaults() { _faults.clear(); }
    // Writes one console error naming every fault, "<subject>: <path>: <message>; ...<suffix>",
    // and forgets them; nothing when there are none.
    void LogFaults(std::string_view subject, std::string_view suffix = {});

private:
    // Helpers of the templates, kept out of line so this header needs no JSON library.
    const std::string* Text(const engine::Json& value, const std::string& path, std::string_view expected);
    void UnknownName(const std::string& path, const engine::Json& value);
    // The element count of an array value; false, with the fault recorded, when it is not one.
    bool ArraySize(const engine::Json& value, const std::string& path, std::size_t& size);
    [[nodiscard]] static const engine::Json& Element(const engine::Json& array, std::size_t index);
    void Negative(const std::string& path, int value);
    void Negative(const std::string& path, float value);
    void NotPositive(const std::string& path, int value);
    void NotPositive(const std::string& path, float value);

    std::string _prefix;
    std::vector<JsonFault> _faults;
};

template <class T>
bool JsonReader::Required(const engine::Json& data, std::string_view member, T& value) {
    const engine::Json* found = Member(data, member);
    return found != nullptr && ReadValue(*found, FieldPath(member), value);
}

template <class T>
bool JsonReader::Optional(const engine::Json& data, std::string_view member, T& value) {
    const engine::Json* found = OptionalMember(data, member);
    return found != nullptr && ReadValue(*found, FieldPath(member), value);
}

template <class T>
bool JsonReader::RequiredNonNegative(const engine::Json& data, std::string_view member, T& value) {
    if (!Required(data, member, value)) {
        return false;
    }
    bool ok = true;
    auto check = [&](const auto& v, const std::string& path) {
        if (v < 0) {
            Negative(path, v);
            ok = false;
        }
    };
    if constexpr (Internal::IsJsonArrayOf<T>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            check(value[i], ElementPath(member, i));
        }
    } else {
        check(value, FieldPath(member));
    }
    return ok;
}

template <class T>
bool JsonReader::RequiredPositive(const engine::Json& data, std::string_view member, T& value) {
    if (!Required(data, member, value)) {
        return false;
    }
    if (!(value > 0)) {
        NotPositive(FieldPath(member), value);
        return false;
    }
    return true;
}

template <class E>
requires std::is_enum_v<E>
bool JsonReader::ReadValue(const engine::Json& value, const std::string& path, E& out) {
    const std::string* name = Text(value, path, "a value name");
    if (name == nullptr) {
        return false;
    }
    E parsed = out;
    if (!TryParse(*name, parsed)) {
        UnknownName(path, value);
        return false;
    }
    out = parsed;
    return true;
}

template <class T>
bool JsonReader::ReadValue(const engine::Json& value, const std::string& path, std::vector<T>& out) {
    std::size_t size = 0;
    if (!ArraySize(value, path, size)) {
        return false;
    }
    std::vector<T> elements;
    elements.reserve(size);
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
        T element{};
        ok = ReadValue(Element(value, i), path + "[" + std::to_string(i) + "]", element) && ok;
        elements.push_back(std::move(element));
    }
    if (ok) {
        out = std::move(elements);
    }
    return ok;
}

}  // namespace Orvane
