/*
 * Picks ids in two ways: TileFilter by membership in a set, MultiTileFilter by taking one id for
 * each inner filter from a shrinking pool.
 */
#include "kit/tiles/TileFilter.h"

#include <algorithm>

namespace Orvane {

TileFilter::TileFilter(std::span<const int> tiles) : _tiles(tiles.begin(), tiles.end()) {}

std::vector<int> TileFilter::Filter(const std::vector<int>& tiles) const {
    std::vector<int> matched;
    for (const int id : tiles) {
        if (_tiles.contains(id)) {
            matched.push_back(id);
        }
    }
    return matched;
}

MultiTileFilter::MultiTileFilter(std::vector<std::shared_ptr<ITileFilter>> filters) : _filters(std::move(filters)) {
    std::erase(_filters, nullptr);
}

std::vector<int> MultiTileFilter::Filter(const std::vector<int>& tiles) const {
    std::vector<int> pool = tiles;
    std::vector<int> result;
    result.reserve(_filters.size());
    for (const auto& filter : _filters) {
        const std::vector<int> matched = filter->Filter(pool);
        if (matched.empty()) {
            return {};
        }
        // Only the first match is used, and one copy of it leaves the pool. Two filters that both
        // match 4 turn ids 4, 4 into 4, 4, but a lone 4 into nothing.
        const int id = matched.front();
        result.push_back(id);
        if (const auto used = std::find(pool.begin(), pool.end(), id); used != pool.end()) {
            pool.erase(used);
        }
    }
    return result;
}

}  // namespace Orvane
