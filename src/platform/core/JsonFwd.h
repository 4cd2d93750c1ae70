#pragma once

// The JSON value type by name only, for headers that pass values by reference; sources that read
// or build values include platform/core/Json.h. Keeping the full library out of headers keeps it
// out of most translation units.

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
