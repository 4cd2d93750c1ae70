/*
 * Keeps a map's layers, tilesets and properties under one name. Each layer is a separate heap
 * object owned by the group, so references from AddLayer or GetLayer stay valid while more layers
 * are added. Tilesets are shared and read-only. A bad layer index throws, whereas an unknown name
 * gives null.
 */
#include "platform/tilemap/TilemapGroup.h"

#include "platform/tilemap/Tileset.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace engine {

// The copy gets layer objects of its own but shares the tilesets with other.
TilemapGroup::TilemapGroup(const TilemapGroup& other)
    : _name(other._name), _tilesets(other._tilesets), _properties(other._properties) {
    _layers.reserve(other._layers.size());
    for (const auto& layer : other._layers) {
        _layers.push_back(std::make_unique<TilemapLayer>(*layer));
    }
}

TilemapGroup& TilemapGroup::operator=(const TilemapGroup& other) {
    if (this != &other) {
        // Copying first means that a throw leaves this group unchanged. The next line needs the
        // move assignment; with only this operator it would call itself.
        TilemapGroup copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TilemapLayer& TilemapGroup::GetLayer(std::size_t index) {
    // Casting const away is allowed because this overload runs on a non-const group, which owns
    // the layer.
    return const_cast<TilemapLayer&>(std::as_const(*this).GetLayer(index));
}

const TilemapLayer& TilemapGroup::GetLayer(std::size_t index) const {
    if (index >= _layers.size()) {
        throw std::out_of_range(
            fmt::format("TilemapGroup '{}': layer {} asked for, but it has {} layers", _name, index, _layers.size()));
    }
    return *_layers[index];
}

TilemapLayer* TilemapGroup::FindLayer(std::string_view name) noexcept {
    return const_cast<TilemapLayer*>(std::as_const(*this).FindLayer(name));
}

// With repeated names the earliest added layer wins.
const TilemapLayer* TilemapGroup::FindLayer(std::string_view name) const noexcept {
    for (const auto& layer : _layers) {
        if (layer->Name() == name) {
            return layer.get();
        }
    }
    return nullptr;
}

TilemapLayer& TilemapGroup::AddLayer(std::string name, std::shared_ptr<const Tileset> tileset) {
    _layers.push_back(std::make_unique<TilemapLayer>(std::move(name), std::move(tileset)));
    return *_layers.back();
}

void TilemapGroup::AddTileset(std::shared_ptr<const Tileset> tileset) {
    if (!tileset) {
        throw std::invalid_argument(fmt::format("TilemapGroup '{}': AddTileset needs a tileset, not null", _name));
    }
    _tilesets.push_back(std::move(tileset));
}

std::shared_ptr<const Tileset> TilemapGroup::FindTileset(std::string_view name) const noexcept {
    for (const auto& tileset : _tilesets) {
        if (tileset->Name() == name) {
            return tileset;
        }
    }
    return nullptr;
}

}  // namespace engine
