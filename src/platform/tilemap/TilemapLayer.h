#pragma once

#include "platform/tilemap/CellBounds.h"
#include "platform/tilemap/MapProperty.h"
#include "platform/tilemap/TileCodec.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Tileset;

// One layer of a tile map: a grid of tile words over its bounds, drawing from one tileset.
// Cell (x, y) is column x, row y, rows counting upwards; coordinates may be negative.
// Reading outside the bounds answers the empty word. Writing a tile outside them grows the bounds
// to take the cell in; clearing never moves them, unless auto-shrink is on.
class TilemapLayer {
public:
    // Widest and tallest a layer may grow, in cells; writes beyond it throw.
    static constexpr int MaxExtent = 4096;

    explicit TilemapLayer(std::string name = {}, std::shared_ptr<const Tileset> tileset = nullptr);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name);

    // The tileset the layer draws from; may be null (offset 0 then).
    [[nodiscard]] const std::shared_ptr<const Tileset>& GetTileset() const noexcept { return _tileset; }
    void SetTileset(std::shared_ptr<const Tileset> tileset);
    [[nodiscard]] int TilesetOffset() const noexcept;

    // Origin (lowest column and row) and size in cells.
    [[nodiscard]] const CellBounds& Bounds() const noexcept { return _bounds; }
    // Sets the bounds outright: words inside both old and new bounds stay, the rest are dropped.
    // Throws std::out_of_range for a negative size, a size beyond MaxExtent or bounds leaving the int range.
    void SetBounds(const CellBounds& bounds);

    // The word at a cell; EmptyTileWord outside the bounds.
    [[nodiscard]] TileWord GetWord(int x, int y) const noexcept;
    [[nodiscard]] bool HasTile(int x, int y) const noexcept { return !TileCodec::IsEmpty(GetWord(x, y)); }
    // Tileset offset + the word's tile id, or nothing for an empty cell.
    [[nodiscard]] std::optional<int> GetTileId(int x, int y) const noexcept;

    // Writes a word. A word that decodes as empty is stored as EmptyTileWord (a clear). A tile
    // outside the bounds grows them; throws std::out_of_range, changing nothing, when that would
    // make the layer wider or taller than MaxExtent.
    void SetWord(int x, int y, TileWord word);
    void ClearWord(int x, int y) { SetWord(x, y, EmptyTileWord); }
    // Empties every cell; the bounds stay unless auto-shrink is on.
    void ClearAll();

    // When on, every clear that empties a cell on the edge of the bounds trims them at once.
    // Switching it on trims nothing by itself. Off for a new layer.
    [[nodiscard]] bool AutoShrink() const noexcept { return _autoShrink; }
    void SetAutoShrink(bool on) noexcept { _autoShrink = on; }
    // Shrinks the bounds to the smallest rectangle holding every tile; a layer without tiles keeps
    // its origin with size 0. Words are kept.
    void Trim();
    // The bounds Trim would leave, without changing anything.
    [[nodiscard]] CellBounds UsedBounds() const noexcept;

    // Asks whoever draws the layer to rebuild it. Every change already counts as one, so an explicit
    // refresh is only needed to force a rebuild without a change.
    void Refresh() noexcept { ++_revision; }
    // Grows by at least one on every change of words, bounds or tileset and on every Refresh;
    // a drawer caches its mesh with the revision it was built from.
    [[nodiscard]] std::uint64_t Revision() const noexcept { return _revision; }

    [[nodiscard]] const std::vector<MapProperty>& Properties() const noexcept { return _properties; }
    void SetProperties(std::vector<MapProperty> properties) { _properties = std::move(properties); }
    [[nodiscard]] const MapProperty* FindProperty(std::string_view name) const noexcept {
        return engine::FindProperty(_properties, name);
    }

private:
    [[nodiscard]] std::size_t StorageIndex(int x, int y) const noexcept;
    void GrowStorageFor(const CellBounds& needed);
    void AdoptStorage(const CellBounds& storage);

    std::string _name;
    std::shared_ptr<const Tileset> _tileset;
    CellBounds _bounds;
    // Words live in a rectangle that holds the bounds and some room to grow, so writing a map cell
    // by cell does not copy it each time. Words outside _bounds are always EmptyTileWord.
    CellBounds _storage;
    std::vector<TileWord> _words;
    bool _autoShrink = false;
    std::uint64_t _revision = 0;
    std::vector<MapProperty> _properties;
};

}  // namespace engine
