#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Orvane {

// A sound or music id: a value of any enumeration. Two ids are equal when both their enumeration
// type and their value are equal, so two games' tables never collide.
class SoundId {
public:
    template <class E>
    requires std::is_enum_v<E> SoundId(E value)  // NOLINT(google-explicit-constructor): any enumeration value is an id
        : _type(&typeid(E)), _value(static_cast<std::int64_t>(value)) {}

    // An id of the enumeration identified by type (a name table's entry read from data).
    SoundId(const std::type_info& type, std::int64_t value) : _type(&type), _value(value) {}

    [[nodiscard]] const std::type_info& EnumType() const { return *_type; }
    [[nodiscard]] std::int64_t Value() const { return _value; }

    // True when the id is a value of E.
    template <class E>
    [[nodiscard]] bool Is() const {
        return *_type == typeid(E);
    }

    friend bool operator==(const SoundId& a, const SoundId& b) { return *a._type == *b._type && a._value == b._value; }
    // An arbitrary but fixed order (type, then value), for sorted containers.
    friend bool operator<(const SoundId& a, const SoundId& b) {
        const std::type_index ta(*a._type);
        const std::type_index tb(*b._type);
        return ta != tb ? ta < tb : a._value < b._value;
    }

private:
    const std::type_info* _type;
    std::int64_t _value;
};

}  // namespace Orvane

template <>
struct std::hash<Orvane::SoundId> {
    std::size_t operator()(const Orvane::SoundId& id) const noexcept {
        return std::type_index(id.EnumType()).hash_code() ^ (std::hash<std::int64_t>{}(id.Value()) * 31u);
    }
};
