#pragma once

#include <memory>

#include "platform/render/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILayout.h"

namespace engine {

class Texture;

// Draws interface graphics on one device in screen pixels for the span of a canvas pass.
class UIPainter {
public:
    UIPainter(std::shared_ptr<RenderDevice> device, PixelSize target);

    [[nodiscard]] PixelSize Target() const noexcept { return _target; }
    // A filled box, blended by the colour's alpha.
    void Fill(const PixelBox& box, Color color);
    // The source rectangle of a texture stretched over the box, tinted by the colour.
    void Draw(const Texture& texture, const PixelRect& source, const PixelBox& box, Color color);

    // Copies and fills issued so far (for benchmarks and tests).
    [[nodiscard]] int DrawCalls() const noexcept { return _drawCalls; }

private:
    std::shared_ptr<RenderDevice> _device;
    PixelSize _target;
    int _drawCalls = 0;
};

}  // namespace engine
