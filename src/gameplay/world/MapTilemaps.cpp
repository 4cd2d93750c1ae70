/*
 * Binds each map art entity to one tile layer when it awakes: FindLayer searches the object and
 * its children for a tilemap and adds what is lacking.
 */
#include "gameplay/world/MapTilemaps.h"

#include "kit/tiles/Tilemap.h"
#include "platform/scene/GameObject.h"
#include "platform/tilemap/TilemapGroup.h"

namespace App {
namespace {

engine::TilemapLayer* FindLayer(engine::GameObject& object, const char* name) {
    auto* tilemap = object.GetComponentInChildren<Orvane::Tilemap>();
    if (tilemap == nullptr) tilemap = &object.AddComponent<Orvane::Tilemap>();
    engine::TilemapGroup& group = tilemap->Group();
    // The name is used only for a new layer; an existing first layer keeps its own.
    return group.LayerCount() > 0 ? &group.GetLayer(0) : &group.AddLayer(name);
}

}  // namespace

void BackgroundTilemap::Awake() { _tileMap = FindLayer(GetGameObject(), "Background"); }

void ForegroundTilemap::Awake() { _tileMap = FindLayer(GetGameObject(), "Foreground"); }

}  // namespace App
