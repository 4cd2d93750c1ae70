/*
 * Supplies an in-memory tile map and a recording handler to the tile tests. Layers added to the
 * map go into one group, and their order there is the order in which Tilemaps hands them out. The
 * handler stores the ids it receives as plain numbers, so tests can compare them after the tiles
 * themselves have been cleared.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/tiles/ITileData.h"
#include "kit/tiles/ITileHandler.h"
#include "kit/tiles/ITilemap.h"
#include "kit/tiles/TilesetOffset.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/tilemap/TilemapLayer.h"
#include "platform/tilemap/Tileset.h"

namespace tiles_test {

// A tile map outside any scene: layers over two tilesets, "terrain" at offset 0 and "props" at
// offset 40 in the designer's table.
class TestTilemap : public Orvane::ITilemap {
public:
    // The names must match the tilesets' names, since the table is keyed by them. The first id of
    // 41 for props agrees with its table offset of 40.
    TestTilemap()
        : terrain(std::make_shared<engine::Tileset>("terrain", 1, 64)),
          props(std::make_shared<engine::Tileset>("props", 41, 64)),
          offsets(std::make_shared<Orvane::TilesetOffset>(
              std::vector<Orvane::TilesetOffset::Data>{{"terrain", 0}, {"props", 40}})) {
        group.AddTileset(terrain);
        group.AddTileset(props);
    }

    engine::TilemapLayer& AddLayer(const std::string& name, const std::shared_ptr<const engine::Tileset>& tileset) {
        return group.AddLayer(name, tileset);
    }

    // The map keeps ownership; a test that replaces offsets must do so before building a
    // TileManager from the map.
    const Orvane::ITilesetOffset* TilesetOffset() const override { return offsets.get(); }
    std::vector<engine::TilemapLayer*> Tilemaps() const override {
        std::vector<engine::TilemapLayer*> layers;
        for (const auto& layer : group.Layers()) {
            layers.push_back(layer.get());
        }
        return layers;
    }

    std::shared_ptr<const engine::Tileset> terrain;
    std::shared_ptr<const engine::Tileset> props;
    std::shared_ptr<Orvane::TilesetOffset> offsets;
    engine::TilemapGroup group;
};

inline std::vector<int> Ids(const Orvane::TileList& tiles) {
    std::vector<int> ids;
    for (const Orvane::ITileData* tile : tiles) {
        ids.push_back(tile->TileId());
    }
    return ids;
}

// Records every call; consumes what it is given unless told otherwise.
class RecordingHandler : public Orvane::ITileHandler {
public:
    struct Call {
        int x;
        int y;
        std::vector<int> ids;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit RecordingHandler(bool consume = true) : _consume(consume) {}

    void Handle(Orvane::IServiceLocator&, const Orvane::GridInfo& info, const Orvane::TileList& data,
                Orvane::TileList& consumed) override {
        // Recorded as copied ids, because the list passed in may be the cell's live list, which
        // shrinks once the tiles are consumed.
        calls.push_back({info.X, info.Y, Ids(data)});
        if (_consume) {
            // Appends, so reports already made by other handlers are kept.
            consumed.insert(consumed.end(), data.begin(), data.end());
        }
    }

    std::vector<Call> calls;

private:
    bool _consume;
};

}  // namespace tiles_test
