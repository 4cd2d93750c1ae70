#pragma once

namespace App {

// What a block entity reads of its kind.
class IBlockConfig {
public:
    virtual ~IBlockConfig() = default;

    [[nodiscard]] virtual bool IsDestroyable() const = 0;
    [[nodiscard]] virtual bool IsPassable() const = 0;
    [[nodiscard]] virtual bool CanDropBooster() const = 0;
    [[nodiscard]] virtual bool CanDropExit() const = 0;
    // Size in cells.
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
};

}  // namespace App
