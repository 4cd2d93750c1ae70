#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/RecordDamage.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {

// The JSON number for a float setting: the double with the float's shortest text, so that 0.6f is
// written "0.6" rather than the float's exact binary value.
[[nodiscard]] inline double JsonFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double number = static_cast<double>(value);
    std::from_chars(text, written.ptr, number);
    return number;
}

// Reads a stored record member by member, so that a damaged record keeps what is still valid:
// a member that is missing or of the wrong kind keeps the value the caller set before (the
// default) and is reported. Finish() hands every problem, if any, to RecordDamage: the data store
// reading the record logs them under its key and keeps the text aside.
class RecordReader {
public:
    RecordReader(const engine::Json& json, std::string_view record) : _json(json), _record(record) {
        if (!_json.is_object()) {
            Report("is not an object");
        }
    }

    // The member's JSON value, or nullptr (reported) when it is missing.
    [[nodiscard]] const engine::Json* Member(std::string_view name) {
        if (!_json.is_object()) {
            return nullptr;
        }
        auto it = _json.find(std::string(name));
        if (it == _json.end()) {
            Report("lacks \"" + std::string(name) + "\"");
            return nullptr;
        }
        return &*it;
    }

    void Read(std::string_view name, bool& value) {
        if (const engine::Json* member = Member(name)) {
            if (member->is_boolean()) {
                value = member->get<bool>();
            } else {
                Wrong(name, *member);
            }
        }
    }

    void Read(std::string_view name, float& value) {
        if (const engine::Json* member = Member(name)) {
            if (member->is_number()) {
                value = member->get<float>();
            } else {
                Wrong(name, *member);
            }
        }
    }

    void Read(std::string_view name, std::int32_t& value) {
        if (const engine::Json* member = Member(name)) {
            if (!ReadInt(*member, value)) {
                Wrong(name, *member);
            }
        }
    }

    // A 32-bit integer held by json; false when it is not one.
    [[nodiscard]] static bool ReadInt(const engine::Json& json, std::int32_t& value) {
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return false;
            }
            value = static_cast<std::int32_t>(number);
            return true;
        }
        if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                return false;
            }
            value = static_cast<std::int32_t>(number);
            return true;
        }
        return false;
    }

    void Wrong(std::string_view name, const engine::Json& value) {
        Report("has an unusable \"" + std::string(name) + "\": " + engine::JsonExcerpt(value));
    }

    void Report(std::string problem) { _problems.push_back(std::move(problem)); }

    [[nodiscard]] bool Clean() const { return _problems.empty(); }

    void Finish() {
        if (_problems.empty()) {
            return;
        }
        std::string text;
        for (std::size_t i = 0; i < _problems.size(); ++i) {
            text += (i == 0 ? "" : "; ") + _problems[i];
        }
        RecordDamage::Report(_record, text);
        _problems.clear();
    }

private:
    const engine::Json& _json;
    std::string_view _record;
    std::vector<std::string> _problems;
};

}  // namespace Orvane::Internal
