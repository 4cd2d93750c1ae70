#pragma once

#include <memory>
#include <vector>

#include "kit/tiles/ITilemap.h"
#include "platform/scene/Component.h"
#include "platform/tilemap/TilemapGroup.h"

namespace Orvane {

// The scene component that holds a level's tile map: its layers (an engine::TilemapGroup, shared
// with whoever draws it) and the designer's tileset offsets.
class Tilemap final : public engine::Component, public ITilemap {
public:
    Tilemap() = default;
    explicit Tilemap(engine::TilemapGroup group, std::shared_ptr<const ITilesetOffset> tilesetOffset = nullptr);
    explicit Tilemap(std::shared_ptr<engine::TilemapGroup> group,
                     std::shared_ptr<const ITilesetOffset> tilesetOffset = nullptr);

    [[nodiscard]] const ITilesetOffset* TilesetOffset() const override { return _tilesetOffset.get(); }
    void SetTilesetOffset(std::shared_ptr<const ITilesetOffset> tilesetOffset);
    [[nodiscard]] std::vector<engine::TilemapLayer*> Tilemaps() const override;

    [[nodiscard]] engine::TilemapGroup& Group() noexcept { return *_group; }
    [[nodiscard]] const engine::TilemapGroup& Group() const noexcept { return *_group; }
    // The group itself, for a renderer to draw the layers the pipeline writes.
    [[nodiscard]] const std::shared_ptr<engine::TilemapGroup>& SharedGroup() const noexcept { return _group; }
    // Replaces the layers (a null group stands for an empty one); earlier layer pointers are
    // invalid afterwards unless someone else still shares the old group.
    void SetGroup(std::shared_ptr<engine::TilemapGroup> group);

    // Authoring commands, never run during play.
    // Logs the map's duplicate tiles as console errors.
    void Verify();
    // Switches auto-shrink on for every layer and trims it to its tiles.
    void OptimizeMap();
    [[nodiscard]] bool CanOptimizeMap() const noexcept { return false; }

private:
    std::shared_ptr<const ITilesetOffset> _tilesetOffset;
    std::shared_ptr<engine::TilemapGroup> _group = std::make_shared<engine::TilemapGroup>();
};

}  // namespace Orvane
