#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A designer's custom property on a map or a layer, as the Tiled editor writes it: a name, a type
// ("string", "int", "float", "bool", "color", "file", "object" or "class") and its value as compact
// JSON text ("2", "\"blocks\""), so that map headers need no JSON library.
struct MapProperty {
    std::string name;
    std::string type = "string";
    std::string value;
};

// The first property of that name, or nullptr. The pointer lives as long as the vector is unchanged.
[[nodiscard]] inline const MapProperty* FindProperty(const std::vector<MapProperty>& properties,
                                                     std::string_view name) noexcept {
    for (const MapProperty& property : properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

}  // namespace engine
