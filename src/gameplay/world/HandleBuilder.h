#pragma once

#include <memory>

#include "kit/tiles/SingleTileHandler.h"

namespace engine {
class TilemapLayer;
}

namespace App {

class ILevelConfig;

// Builds the table from tile filters to handlers for a level map. Filters are tried in the
// order they were added, and an id one filter took is not offered to the next.
class HandleBuilder {
public:
    HandleBuilder();

    // Hero start (220) and the companion ids of the hero, the base and the enemy tanks.
    HandleBuilder& AddCommonHandlers();
    // Soft blocks 40-49 and 60-69.
    HandleBuilder& AddSoftBlockHandlers();
    // Hard blocks 80-83 and 100-103: a cell's first hard id to one handler, further ones to another.
    HandleBuilder& AddHardBlockHandlers();
    // Enemy tanks 300, 302, 304, 306, 308.
    HandleBuilder& AddMonsterHandlers();
    HandleBuilder& AddWaterHandlers();
    HandleBuilder& AddHouseHandlers();
    // Background art 0-13 and 20-33 onto layer, moved by the offset; layer must outlive the table.
    HandleBuilder& AddBackgroundHandlers(engine::TilemapLayer& layer, int offsetX, int offsetY);
    // Foreground art 130-139 and 150-159.
    HandleBuilder& AddForegroundHandlers(engine::TilemapLayer& layer, int offsetX, int offsetY);
    // The same art ids to a handler of the caller's (one kept between builds).
    HandleBuilder& AddBackgroundHandlers(std::shared_ptr<Orvane::ITileHandler> handler);
    HandleBuilder& AddForegroundHandlers(std::shared_ptr<Orvane::ITileHandler> handler);
    // Nothing in this game.
    HandleBuilder& AddBotHandlers(const ILevelConfig& levelConfig);
    HandleBuilder& AddTrapHandlers();

    [[nodiscard]] Orvane::SingleTileHandler::FilterHandlers Build() const { return _handlers; }

private:
    Orvane::SingleTileHandler::FilterHandlers _handlers;
    std::shared_ptr<Orvane::ITileFilter> _softBlockMatcher;
    std::shared_ptr<Orvane::ITileFilter> _hardBlockMatcher;
};

}  // namespace App
