/*
 * Keeps a layer's words in one row-major array laid out over the storage rectangle, which can be
 * larger than the bounds callers see. Reads test the bounds, then index through the storage. A
 * tile written outside the bounds first makes the storage large enough, then widens the bounds.
 * Trimming moves only the bounds, which works because cells outside them already hold
 * EmptyTileWord. Changes to words, bounds or tileset raise the revision that drawers compare.
 */
#include "platform/tilemap/TilemapLayer.h"

#include "platform/tilemap/Tileset.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
constexpr std::int64_t IntMax = std::numeric_limits<int>::max();

struct Span {
    std::int64_t lo;
    std::int64_t hi;  // inclusive
};

// Extends the needed span on the sides where it leaves the old storage, doubling the extent
// within MaxExtent, so that writing a map cell by cell copies it only a few times.
Span GrowAxis(Span needed, Span storage, bool storageEmpty) {
    // Both ends are inclusive, hence the + 1. SetWord has already refused extents beyond
    // MaxExtent, so the slack below cannot turn negative.
    const std::int64_t extent = needed.hi - needed.lo + 1;
    // At least 8 spare cells, otherwise as many as are needed now. With storage 0 to 15 and needed
    // 0 to 16, the extent is 17 and the slack 17, giving 0 to 33.
    const std::int64_t slack =
        std::min<std::int64_t>(std::max<std::int64_t>(extent, 8), TilemapLayer::MaxExtent - extent);
    const bool low = storageEmpty || needed.lo < storage.lo;
    const bool high = storageEmpty || needed.hi > storage.hi;
    Span result = needed;
    // First storage has no known direction of growth, so the slack is split: a first tile at 5
    // gets 8 spare cells and storage 1 to 9.
    if (low && high) {
        result.lo -= slack / 2;
        result.hi += slack - slack / 2;
    } else if (low) {
        result.lo -= slack;
    } else if (high) {
        result.hi += slack;
    }
    // Near the ends of the int range the slack could pass them. The needed span itself fits, so
    // clamping only cuts spare room.
    result.lo = std::max(result.lo, IntMin);
    result.hi = std::min(result.hi, IntMax);
    return result;
}

}  // namespace

TilemapLayer::TilemapLayer(std::string name, std::shared_ptr<const Tileset> tileset)
    : _name(std::move(name)), _tileset(std::move(tileset)) {}

void TilemapLayer::SetName(std::string name) { _name = std::move(name); }

void TilemapLayer::SetTileset(std::shared_ptr<const Tileset> tileset) {
    _tileset = std::move(tileset);
    // The words stay as they are, but the tile ids they stand for depend on the tileset, so a
    // cached mesh is out of date.
    ++_revision;
}

int TilemapLayer::TilesetOffset() const noexcept { return _tileset ? _tileset->Offset() : 0; }

void TilemapLayer::SetBounds(const CellBounds& bounds) {
    if (bounds.width < 0 || bounds.height < 0 || bounds.width > MaxExtent || bounds.height > MaxExtent) {
        throw std::out_of_range(fmt::format("TilemapLayer '{}': bounds of {} x {} cells are outside 0 to {} per axis",
                                            _name, bounds.width, bounds.height, MaxExtent));
    }
    // Only the upper end is tested, since an int origin cannot lie below the range. The sum is
    // taken in 64 bits so that it cannot overflow before the comparison.
    if (std::int64_t{bounds.x} + bounds.width - 1 > IntMax || std::int64_t{bounds.y} + bounds.height - 1 > IntMax) {
        throw std::out_of_range(
            fmt::format("TilemapLayer '{}': bounds from ({}, {}) leave the int range", _name, bounds.x, bounds.y));
    }
    const CellBounds old = _bounds;
    // Allocated before any member changes, so a failed allocation leaves the layer as it was.
    std::vector<TileWord> words(static_cast<std::size_t>(bounds.CellCount()), EmptyTileWord);
    if (!old.IsEmpty() && !bounds.IsEmpty()) {
        const int x0 = std::max(old.MinX(), bounds.MinX());
        const int x1 = std::min(old.MaxX(), bounds.MaxX());
        const int y0 = std::max(old.MinY(), bounds.MinY());
        const int y1 = std::min(old.MaxY(), bounds.MaxY());
        // The counters are 64-bit because the last row or column may be the largest int, and
        // stepping an int past it would overflow.
        for (std::int64_t y = y0; y <= y1; ++y) {
            for (std::int64_t x = x0; x <= x1; ++x) {
                const auto to = static_cast<std::size_t>((y - bounds.y) * bounds.width + (x - bounds.x));
                // StorageIndex still reads the old _storage here, so the members may be replaced
                // only after this loop.
                words[to] = _words[StorageIndex(static_cast<int>(x), static_cast<int>(y))];
            }
        }
    }
    _words = std::move(words);
    // Storage now matches the bounds exactly, without spare room; the next tile written outside
    // them reallocates.
    _storage = bounds;
    _bounds = bounds;
    ++_revision;
}

TileWord TilemapLayer::GetWord(int x, int y) const noexcept {
    return _bounds.Contains(x, y) ? _words[StorageIndex(x, y)] : EmptyTileWord;
}

std::optional<int> TilemapLayer::GetTileId(int x, int y) const noexcept {
    const TileWord word = GetWord(x, y);
    if (TileCodec::IsEmpty(word)) {
        return std::nullopt;
    }
    // With a tileset whose first id is 101 the offset is 100, so local id 3 gives 103; without a
    // tileset it gives 3.
    return TilesetOffset() + TileCodec::GetTileId(word);
}

void TilemapLayer::SetWord(int x, int y, TileWord word) {
    if (TileCodec::IsEmpty(word)) {
        if (!_bounds.Contains(x, y)) {
            return;
        }
        TileWord& slot = _words[StorageIndex(x, y)];
        // Clearing an empty cell leaves the revision alone, so it causes no rebuild.
        if (slot == EmptyTileWord) {
            return;
        }
        slot = EmptyTileWord;
        ++_revision;
        // Only a cell on the edge can have been holding the bounds out, so clearing an inner one
        // skips the full scan that Trim makes.
        if (_autoShrink && (x == _bounds.MinX() || x == _bounds.MaxX() || y == _bounds.MinY() || y == _bounds.MaxY())) {
            Trim();
        }
        return;
    }
    if (!_bounds.Contains(x, y)) {
        CellBounds needed{x, y, 1, 1};
        if (!_bounds.IsEmpty()) {
            // The union of the bounds and the new cell: columns 0 to 9 with a write at -3 give
            // lowX -3 and width 9 + 3 + 1 = 13. 64 bits keep far-apart coordinates from
            // overflowing before the limit is checked.
            const std::int64_t lowX = std::min<std::int64_t>(x, _bounds.MinX());
            const std::int64_t lowY = std::min<std::int64_t>(y, _bounds.MinY());
            const std::int64_t width = std::max<std::int64_t>(x, _bounds.MaxX()) - lowX + 1;
            const std::int64_t height = std::max<std::int64_t>(y, _bounds.MaxY()) - lowY + 1;
            if (width > MaxExtent || height > MaxExtent) {
                throw std::out_of_range(fmt::format(
                    "TilemapLayer '{}': writing cell ({}, {}) would grow the layer to {} x {} cells, beyond the "
                    "limit of {} x {}",
                    _name, x, y, width, height, MaxExtent, MaxExtent));
            }
            needed = CellBounds{static_cast<int>(lowX), static_cast<int>(lowY), static_cast<int>(width),
                                static_cast<int>(height)};
        }
        // Storage must grow while _bounds still holds the old rectangle, because AdoptStorage uses
        // it to choose the rows to copy from the old array.
        GrowStorageFor(needed);
        _bounds = needed;
    }
    _words[StorageIndex(x, y)] = word;
    ++_revision;
}

void TilemapLayer::ClearAll() {
    // The whole storage is filled and kept allocated, so later writes inside it need no new array.
    std::fill(_words.begin(), _words.end(), EmptyTileWord);
    if (_autoShrink) {
        _bounds.width = 0;
        _bounds.height = 0;
    }
    ++_revision;
}

void TilemapLayer::Trim() {
    const CellBounds used = UsedBounds();
    if (used != _bounds) {
        // The cells given up are all empty, so words outside the bounds remain EmptyTileWord
        // without being touched.
        _bounds = used;
        ++_revision;
    }
}

CellBounds TilemapLayer::UsedBounds() const noexcept {
    // The limits start inverted, so the first tile found sets all four; if maxX is still below
    // minX afterwards, there was no tile.
    std::int64_t minX = IntMax;
    std::int64_t minY = IntMax;
    std::int64_t maxX = IntMin;
    std::int64_t maxY = IntMin;
    for (std::int64_t y = _bounds.MinY(); !_bounds.IsEmpty() && y <= _bounds.MaxY(); ++y) {
        for (std::int64_t x = _bounds.MinX(); x <= _bounds.MaxX(); ++x) {
            if (_words[StorageIndex(static_cast<int>(x), static_cast<int>(y))] != EmptyTileWord) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < minX) {
        return CellBounds{_bounds.x, _bounds.y, 0, 0};
    }
    return CellBounds{static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX + 1),
                      static_cast<int>(maxY - minY + 1)};
}

// Row-major position within _storage, not _bounds. The cell must lie inside the storage, as
// nothing is checked here. For storage starting at (-4, -4) and 9 wide, cell (0, 1) is at 5 * 9 +
// 4 = 49.
std::size_t TilemapLayer::StorageIndex(int x, int y) const noexcept {
    return static_cast<std::size_t>((std::int64_t{y} - _storage.y) * _storage.width + (std::int64_t{x} - _storage.x));
}

void TilemapLayer::GrowStorageFor(const CellBounds& needed) {
    const bool empty = _storage.IsEmpty();
    // Two opposite corners inside a rectangle mean that everything between them is inside too.
    if (!empty && _storage.Contains(needed.MinX(), needed.MinY()) && _storage.Contains(needed.MaxX(), needed.MaxY())) {
        return;
    }
    const Span sx = GrowAxis({needed.MinX(), needed.MaxX()}, {_storage.MinX(), _storage.MaxX()}, empty);
    const Span sy = GrowAxis({needed.MinY(), needed.MaxY()}, {_storage.MinY(), _storage.MaxY()}, empty);
    AdoptStorage(CellBounds{static_cast<int>(sx.lo), static_cast<int>(sy.lo), static_cast<int>(sx.hi - sx.lo + 1),
                            static_cast<int>(sy.hi - sy.lo + 1)});
}

void TilemapLayer::AdoptStorage(const CellBounds& storage) {
    std::vector<TileWord> words(static_cast<std::size_t>(storage.CellCount()), EmptyTileWord);
    // Rows are copied one at a time because the row width differs between the two arrays. Only
    // rows of the bounds are needed, as the rest is empty.
    for (std::int64_t y = _bounds.MinY(); !_bounds.IsEmpty() && y <= _bounds.MaxY(); ++y) {
        const std::size_t from = StorageIndex(_bounds.MinX(), static_cast<int>(y));
        const auto to =
            static_cast<std::size_t>((y - storage.y) * storage.width + (std::int64_t{_bounds.x} - storage.x));
        std::copy_n(_words.begin() + static_cast<std::ptrdiff_t>(from), _bounds.width,
                    words.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // Array and rectangle change together; StorageIndex would address wrong cells if one were
    // replaced without the other.
    _words = std::move(words);
    _storage = storage;
}

}  // namespace engine
