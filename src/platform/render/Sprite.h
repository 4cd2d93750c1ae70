#pragma once

#include "platform/core/Vector.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// A rectangle of an image in pixels, measured from the image's top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A named region of an atlas image. A plain value: copies share the image.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    PixelRect rect;
    // The point that sits on the drawing position, as a fraction of the rect measured from its
    // bottom-left corner: (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    // Image pixels per world unit; a 16-pixel tile at 16 covers one cell.
    float pixelsPerUnit = 16.0f;

    // Size in world units at scale 1.
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace engine
