#pragma once

namespace engine {
class Tileset;
}

namespace Orvane {

// Where each tileset's tiles start in a map's shared id space.
class ITilesetOffset {
public:
    virtual ~ITilesetOffset() = default;

    // The offset added to the local tile ids of tileset (which may be null).
    [[nodiscard]] virtual int GetOffset(const engine::Tileset* tileset) const = 0;
};

}  // namespace Orvane
