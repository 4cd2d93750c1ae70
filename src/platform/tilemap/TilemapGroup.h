#pragma once

#include "platform/tilemap/MapProperty.h"
#include "platform/tilemap/TilemapLayer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Tileset;

// A tile map: an ordered list of layers (first drawn first, lowest) and the tilesets they draw
// from. The group owns its layers; layer references stay valid until the group is destroyed.
// Copying a group copies its layers deeply and shares its immutable tilesets.
class TilemapGroup {
public:
    TilemapGroup() = default;
    TilemapGroup(const TilemapGroup& other);
    TilemapGroup& operator=(const TilemapGroup& other);
    TilemapGroup(TilemapGroup&&) noexcept = default;
    TilemapGroup& operator=(TilemapGroup&&) noexcept = default;
    ~TilemapGroup() = default;

    // Where the map came from (a file path for a loaded map), for messages.
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    [[nodiscard]] std::size_t LayerCount() const noexcept { return _layers.size(); }
    // Throws std::out_of_range for an index past the last layer.
    [[nodiscard]] TilemapLayer& GetLayer(std::size_t index);
    [[nodiscard]] const TilemapLayer& GetLayer(std::size_t index) const;
    // The first layer of that name, or nullptr.
    [[nodiscard]] TilemapLayer* FindLayer(std::string_view name) noexcept;
    [[nodiscard]] const TilemapLayer* FindLayer(std::string_view name) const noexcept;
    // Appends a layer on top of the others and answers it.
    TilemapLayer& AddLayer(std::string name, std::shared_ptr<const Tileset> tileset = nullptr);
    // The layers in order; read-only view of the group's own list, valid while no layer is added.
    [[nodiscard]] const std::vector<std::unique_ptr<TilemapLayer>>& Layers() const noexcept { return _layers; }

    [[nodiscard]] const std::vector<std::shared_ptr<const Tileset>>& Tilesets() const noexcept { return _tilesets; }
    void AddTileset(std::shared_ptr<const Tileset> tileset);
    // The first tileset of that name, or null.
    [[nodiscard]] std::shared_ptr<const Tileset> FindTileset(std::string_view name) const noexcept;

    [[nodiscard]] const std::vector<MapProperty>& Properties() const noexcept { return _properties; }
    void SetProperties(std::vector<MapProperty> properties) { _properties = std::move(properties); }
    [[nodiscard]] const MapProperty* FindProperty(std::string_view name) const noexcept {
        return engine::FindProperty(_properties, name);
    }

private:
    std::string _name;
    std::vector<std::unique_ptr<TilemapLayer>> _layers;
    std::vector<std::shared_ptr<const Tileset>> _tilesets;
    std::vector<MapProperty> _properties;
};

}  // namespace engine
