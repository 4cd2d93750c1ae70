#include "platform/core/Json.h"

namespace engine {

std::optional<Json> TryParseJson(std::string_view text) noexcept {
    try {
        Json value = Json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;  // allocation failure and the like
    }
}

std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
