/*
 * Collects pairs of a tile id filter and the handler for the tiles it matches. Each Add method
 * appends its pairs to one list in call order and returns the builder, so a caller can chain just
 * the groups a level needs. The id sets of different groups do not overlap, so which group an id
 * belongs to does not depend on the order of the calls.
 */
#include "gameplay/world/HandleBuilder.h"

#include <utility>
#include <vector>

#include "gameplay/world/MapTileHandlers.h"
#include "kit/tiles/TileFilter.h"
#include "kit/tiles/TilemapHandler.h"

namespace App {
namespace {

// Both ends are included, and from greater than to adds nothing. The list is taken and returned by
// value so that calls nest: 80 to 83 followed by 100 to 103 gives eight ids.
std::vector<int> Range(std::vector<int> ids, int from, int to) {
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

std::shared_ptr<Orvane::TileFilter> Filter(const std::vector<int>& ids) {
    return std::make_shared<Orvane::TileFilter>(std::span<const int>(ids));
}

// Soft and hard blocks differ only in the destroyable flag. The size has to be set because a new
// config starts at 0 by 0, which would cover no cell.
DefaultBlockConfig BlockConfig(bool destroyable) {
    DefaultBlockConfig config;
    config.SetIsDestroyable(destroyable);
    config.SetIsPassable(false);
    config.SetCanDropBooster(false);
    config.SetCanDropExit(false);
    config.SetWidth(1);
    config.SetHeight(1);
    return config;
}

}  // namespace

HandleBuilder::HandleBuilder()
    : _softBlockMatcher(Filter(Range(Range({}, 40, 49), 60, 69))),
      _hardBlockMatcher(Filter(Range(Range({}, 80, 83), 100, 103))) {}

HandleBuilder& HandleBuilder::AddCommonHandlers() {
    _handlers.emplace_back(Filter({220}), std::make_shared<CharacterHandler>());
    // These ids get an EmptyHandler. Several sit beside an id with a real handler: 221 next to
    // 220, 181 to 183 after 180, and the odd ids 301 to 309 between the even ones of
    // AddMonsterHandlers. An id given a handler of its own must leave this list, or two filters
    // would match it.
    std::vector<int> companions{201, 200, 221, 120, 121, 122, 123, 140, 141,
                                142, 143, 160, 161, 162, 163, 181, 182, 183};
    companions = Range(std::move(companions), 280, 289);
    companions.insert(companions.end(), {301, 303, 305, 307, 309});
    _handlers.emplace_back(Filter(companions), std::make_shared<EmptyHandler>());
    return *this;
}

HandleBuilder& HandleBuilder::AddSoftBlockHandlers() {
    _handlers.emplace_back(_softBlockMatcher, std::make_shared<BlockHandler>(0, BlockConfig(true)));
    return *this;
}

HandleBuilder& HandleBuilder::AddHardBlockHandlers() {
    // Both entries cover the same ids, first through a MultiTileFilter around the shared matcher
    // and then through the matcher alone. Each has its own BlockHandler, so a change to the hard
    // block config must be made in both.
    _handlers.emplace_back(std::make_shared<Orvane::MultiTileFilter>(std::vector{_hardBlockMatcher}),
                           std::make_shared<BlockHandler>(0, BlockConfig(false)));
    _handlers.emplace_back(_hardBlockMatcher, std::make_shared<BlockHandler>(0, BlockConfig(false)));
    return *this;
}

HandleBuilder& HandleBuilder::AddMonsterHandlers() {
    _handlers.emplace_back(Filter({300, 302, 304, 306, 308}), std::make_shared<MonsterHandler>());
    return *this;
}

HandleBuilder& HandleBuilder::AddWaterHandlers() {
    _handlers.emplace_back(Filter({365}), std::make_shared<WaterHandler>());
    return *this;
}

HandleBuilder& HandleBuilder::AddHouseHandlers() {
    _handlers.emplace_back(Filter({180}), std::make_shared<HouseHandler>());
    return *this;
}

HandleBuilder& HandleBuilder::AddBackgroundHandlers(engine::TilemapLayer& layer, int offsetX, int offsetY) {
    // The layer form only wraps the layer and forwards, which keeps the id ranges in the handler
    // form alone.
    return AddBackgroundHandlers(std::make_shared<Orvane::TilemapHandler>(layer, offsetX, offsetY));
}

HandleBuilder& HandleBuilder::AddForegroundHandlers(engine::TilemapLayer& layer, int offsetX, int offsetY) {
    return AddForegroundHandlers(std::make_shared<Orvane::TilemapHandler>(layer, offsetX, offsetY));
}

HandleBuilder& HandleBuilder::AddBackgroundHandlers(std::shared_ptr<Orvane::ITileHandler> handler) {
    _handlers.emplace_back(Filter(Range(Range({}, 0, 13), 20, 33)), std::move(handler));
    return *this;
}

HandleBuilder& HandleBuilder::AddForegroundHandlers(std::shared_ptr<Orvane::ITileHandler> handler) {
    // The gap from 140 to 149 is deliberate to keep: 140 to 143 already belong to the EmptyHandler
    // list in AddCommonHandlers.
    _handlers.emplace_back(Filter(Range(Range({}, 130, 139), 150, 159)), std::move(handler));
    return *this;
}

HandleBuilder& HandleBuilder::AddBotHandlers(const ILevelConfig&) { return *this; }

HandleBuilder& HandleBuilder::AddTrapHandlers() { return *this; }

}  // namespace App
