#include "platform/core/Json.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Builds the value from the parser's events like nlohmann's own DOM parser, but stops the parse as
// soon as an array or object opens deeper than MaxJsonDepth, so a hostile text never becomes a
// value that recursive code cannot walk.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(Json& root) : _root(root) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value) != nullptr; }
    bool string(Json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& name) {
        // The parent does not grow again before this member's value is complete, so the pointer
        // stays valid; a repeated name keeps its place and takes the later value.
        _member = &(*_open.back())[name];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
        _error = "is not valid JSON at byte " + std::to_string(position);
        return false;
    }

    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    Json* Put(Json&& value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *_member = std::move(value);
        return _member;
    }
    bool Open(Json&& container) {
        if (static_cast<int>(_open.size()) >= MaxJsonDepth) {
            _error = "nests arrays and objects more than " + std::to_string(MaxJsonDepth) + " levels deep";
            return false;
        }
        _open.push_back(Put(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    Json& _root;
    std::vector<Json*> _open;  // the arrays and objects not yet closed, outermost first
    Json* _member = nullptr;   // the object member whose value comes next
    std::string _error;
};

void AppendString(const std::string& text, std::size_t maxChars, std::string& out) {
    const std::size_t room = maxChars + 1 - out.size();
    out += DumpJson(Json(text.substr(0, room)));
}

// Appends the compact text of value to out until out holds more than maxChars.
void AppendExcerpt(const Json& value, int depth, std::size_t maxChars, std::string& out) {
    if (out.size() > maxChars) return;
    if (value.is_structured()) {
        const bool object = value.is_object();
        if (depth >= MaxJsonDepth) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > maxChars) return;
            if (!first) out += ',';
            first = false;
            if (object) {
                AppendString(it.key(), maxChars, out);
                out += ':';
            }
            AppendExcerpt(*it, depth + 1, maxChars, out);
        }
        out += object ? '}' : ']';
    } else if (value.is_string()) {
        AppendString(value.get_ref<const std::string&>(), maxChars, out);
    } else {
        out += DumpJson(value);
    }
}

// Cuts text to maxChars without splitting a UTF-8 sequence and marks the cut.
void Cut(std::string& text, std::size_t maxChars) {
    if (text.size() <= maxChars) return;
    std::size_t end = maxChars;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    text += "...";
}

}  // namespace

std::optional<Json> TryParseJson(std::string_view text, std::string* error) noexcept {
    try {
        // The parser takes a NUL byte for the end of the text, which would drop what follows.
        if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
            if (error != nullptr) *error = "holds a NUL byte at offset " + std::to_string(nul);
            return std::nullopt;
        }
        Json value;
        DepthLimitedBuilder builder(value);
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
            if (error != nullptr) *error = builder.Error().empty() ? "is not valid JSON" : builder.Error();
            return std::nullopt;
        }
        return value;
    } catch (...) {
        // Allocation failure and the like.
        if (error != nullptr) *error = "could not be parsed";
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string JsonExcerpt(const Json& value, std::size_t maxChars) {
    std::string out;
    AppendExcerpt(value, 0, maxChars, out);
    Cut(out, maxChars);
    return out;
}

std::string TextExcerpt(std::string_view text, std::size_t maxChars) {
    std::size_t length = std::min(text.size(), maxChars);
    std::string quoted = DumpJson(Json(std::string(text.substr(0, length))));
    // Escapes can make a short prefix long: shorten it until the quoted text is short too.
    while (quoted.size() > maxChars + 2 && length > 0) {
        length = length * 2 / 3;
        quoted = DumpJson(Json(std::string(text.substr(0, length))));
    }
    if (length < text.size()) quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

}  // namespace engine
