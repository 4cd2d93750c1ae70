/*
 * Holds a level's layer group and tileset offsets, lists the layers for readers, and offers two
 * authoring commands over them.
 */
#include "kit/tiles/Tilemap.h"

#include "core/services/ServiceLocator.h"
#include "kit/tiles/ITileProcessor.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/TilePreValidator.h"

namespace Orvane {

Tilemap::Tilemap(engine::TilemapGroup group, std::shared_ptr<const ITilesetOffset> tilesetOffset)
    : Tilemap(std::make_shared<engine::TilemapGroup>(std::move(group)), std::move(tilesetOffset)) {}

Tilemap::Tilemap(std::shared_ptr<engine::TilemapGroup> group, std::shared_ptr<const ITilesetOffset> tilesetOffset)
    : _tilesetOffset(std::move(tilesetOffset)) {
    // Goes through SetGroup so that a null group becomes an empty one: _group is dereferenced
    // without a check by the other methods.
    SetGroup(std::move(group));
}

void Tilemap::SetTilesetOffset(std::shared_ptr<const ITilesetOffset> tilesetOffset) {
    _tilesetOffset = std::move(tilesetOffset);
}

std::vector<engine::TilemapLayer*> Tilemap::Tilemaps() const {
    std::vector<engine::TilemapLayer*> layers;
    layers.reserve(_group->LayerCount());
    for (const auto& layer : _group->Layers()) {
        // Plain pointers: the group keeps ownership, so they last no longer than its layers do.
        layers.push_back(layer.get());
    }
    return layers;
}

void Tilemap::SetGroup(std::shared_ptr<engine::TilemapGroup> group) {
    _group = group != nullptr ? std::move(group) : std::make_shared<engine::TilemapGroup>();
}

void Tilemap::Verify() {
    // The manager takes its own reading of the layers here, and the validator works on that. A map
    // beyond TileManager::MaxExtent makes this throw std::length_error.
    TileManager manager(*this);
    ServiceLocator locator;
    TilePreValidator validator;
    TileProcessorExtensions::Process(validator, locator, manager);
}

void Tilemap::OptimizeMap() {
    for (const auto& layer : _group->Layers()) {
        layer->SetAutoShrink(true);
        layer->Trim();
    }
}

}  // namespace Orvane
