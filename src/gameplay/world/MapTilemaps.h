#pragma once

#include "kit/entity/Entity.h"

namespace engine {
class TilemapLayer;
}

namespace App {

// The art layers of a level: entities owning one tile-map layer each, which the map build
// writes the background (BG_) and foreground (FG_) tiles into. The layer is the first one of the
// Orvane::Tilemap found on the object or its children when the entity is created; a template
// without one gets an empty layer of its own.
class BackgroundTilemap : public Orvane::Entity {
    ORVANE_ENTITY(BackgroundTilemap, Orvane::Entity)

public:
    // Valid while the entity's object lives.
    [[nodiscard]] engine::TilemapLayer& TileMap() const { return *_tileMap; }

protected:
    void Awake() override;

private:
    engine::TilemapLayer* _tileMap = nullptr;
};

class ForegroundTilemap : public Orvane::Entity {
    ORVANE_ENTITY(ForegroundTilemap, Orvane::Entity)

public:
    [[nodiscard]] engine::TilemapLayer& TileMap() const { return *_tileMap; }

protected:
    void Awake() override;

private:
    engine::TilemapLayer* _tileMap = nullptr;
};

}  // namespace App
