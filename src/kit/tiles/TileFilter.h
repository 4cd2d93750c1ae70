#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "kit/tiles/ITileFilter.h"

namespace Orvane {

// Matches the ids of a fixed set, keeping their order and repeats.
class TileFilter final : public ITileFilter {
public:
    explicit TileFilter(std::span<const int> tiles);
    TileFilter(std::initializer_list<int> tiles) : TileFilter(std::span<const int>(tiles.begin(), tiles.size())) {}

    // A filter over enumeration values; their integer values are the ids.
    template <class T>
    [[nodiscard]] static std::shared_ptr<TileFilter> Create(std::span<const T> tiles);
    template <class T>
    [[nodiscard]] static std::shared_ptr<TileFilter> Create(std::initializer_list<T> tiles) {
        return Create<T>(std::span<const T>(tiles.begin(), tiles.size()));
    }

    [[nodiscard]] std::vector<int> Filter(const std::vector<int>& tiles) const override;

private:
    std::unordered_set<int> _tiles;
};

// Matches one id per inner filter, each from a distinct tile, or nothing at all.
class MultiTileFilter final : public ITileFilter {
public:
    explicit MultiTileFilter(std::vector<std::shared_ptr<ITileFilter>> filters);

    [[nodiscard]] std::vector<int> Filter(const std::vector<int>& tiles) const override;

private:
    std::vector<std::shared_ptr<ITileFilter>> _filters;
};

template <class T>
std::shared_ptr<TileFilter> TileFilter::Create(std::span<const T> tiles) {
    std::vector<int> ids;
    ids.reserve(tiles.size());
    for (const T tile : tiles) {
        ids.push_back(static_cast<int>(tile));
    }
    return std::make_shared<TileFilter>(std::span<const int>(ids));
}

}  // namespace Orvane
