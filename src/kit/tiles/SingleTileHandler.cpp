/*
 * Sorts a cell's tiles out to handlers in two stages. FindPlan looks up, or has BuildPlan make, a
 * plan for the cell's exact sequence of ids; Handle then walks its steps, gathering the matching
 * tiles and passing them on. Plans hold ids and not tiles, so cells with the same ids share one
 * plan, and the filters run only while a plan is built.
 */
#include "kit/tiles/SingleTileHandler.h"

#include <algorithm>

namespace Orvane {

namespace {

bool SameIds(const std::vector<int>& ids, const TileList& data) {
    if (ids.size() != data.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != data[i]->TileId()) {
            return false;
        }
    }
    return true;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

SingleTileHandler::SingleTileHandler(FilterHandlers handlers) : _handlers(std::move(handlers)) {
    std::erase_if(_handlers, [](const auto& pair) { return pair.first == nullptr || pair.second == nullptr; });
}

const SingleTileHandler::Plan& SingleTileHandler::FindPlan(const TileList& data) {
    // 32-bit wrapping hash of the count and the ids in order.
    std::uint32_t key = static_cast<std::uint32_t>(data.size());
    for (const ITileData* tile : data) {
        // Order counts, and unsigned arithmetic makes overflow wrap. A single tile with id 5 gives
        // 1 * 314159 + 5 = 314164.
        key = key * 314159u + static_cast<std::uint32_t>(tile->TileId());
    }
    auto& bucket = _cached[key];
    for (const auto& plan : bucket) {
        if (SameIds(plan->tileIds, data)) {
            return *plan;
        }
    }
    bucket.push_back(std::make_unique<Plan>(BuildPlan(data)));
    return *bucket.back();
}

SingleTileHandler::Plan SingleTileHandler::BuildPlan(const TileList& data) const {
    Plan plan;
    plan.tileIds.reserve(data.size());
    for (const ITileData* tile : data) {
        plan.tileIds.push_back(tile->TileId());
    }
    if (data.empty()) {
        return plan;
    }
    std::vector<int> remaining = plan.tileIds;
    for (const auto& [filter, handler] : _handlers) {
        std::vector<int> matched = filter->Filter(remaining);
        if (matched.empty()) {
            continue;
        }
        std::sort(matched.begin(), matched.end());
        matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
        // Drops every copy of a matched id, so no later filter can claim it: with ids 3, 3, 7 and
        // a filter matching 3, only 7 remains. binary_search relies on the sort above.
        std::erase_if(remaining, [&matched](int id) { return std::binary_search(matched.begin(), matched.end(), id); });
        // The raw pointer stays good because _handlers keeps ownership and is not changed after
        // construction.
        plan.steps.push_back({handler.get(), std::move(matched)});
    }
    return plan;
}

void SingleTileHandler::Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                               TileList& consumed) {
    // Plans never move once made, so this stays valid even if a handler re-enters this dispatcher.
    const std::vector<Step>& steps = FindPlan(data).steps;
    if (steps.empty()) {
        return;
    }
    TileList nested;
    // A re-entrant call may be given the outer call's _scratch as its data, so it fills a list of
    // its own instead of clearing that one.
    TileList& scratch = _handling ? nested : _scratch;
    const bool outer = !_handling;
    _handling = true;
    // Lowers the flag on exceptions too. Only the outermost call does so, because _scratch is
    // still in use when a nested one returns.
    struct Reset {
        bool& flag;
        bool outer;
        ~Reset() {
            if (outer) {
                flag = false;
            }
        }
    } reset{_handling, outer};

    for (const Step& step : steps) {
        scratch.clear();
        for (const ITileData* tile : data) {
            if (Contains(step.ids, tile->TileId())) {
                scratch.push_back(tile);
            }
        }
        step.handler->Handle(serviceLocator, info, scratch, consumed);
    }
}

}  // namespace Orvane
