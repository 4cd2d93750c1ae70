#pragma once

#include <memory>
#include <optional>

#include "platform/render/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILayout.h"

struct SDL_Rect;

namespace engine {

class Texture;

// Draws interface graphics on one device in screen pixels for the span of a canvas pass.
//
// Fills that cover the whole target are held back: an opaque one hides everything drawn after
// the previous one, and translucent ones over it only change its colour, so a screen's
// background under a dialog's dimmed backdrop costs a single fill. The held fill is drawn before
// the next other drawing, or by Finish.
class UIPainter {
public:
    UIPainter(std::shared_ptr<RenderDevice> device, PixelSize target);
    ~UIPainter();
    UIPainter(const UIPainter&) = delete;
    UIPainter& operator=(const UIPainter&) = delete;

    [[nodiscard]] PixelSize Target() const noexcept { return _target; }
    // A filled box, blended by the colour's alpha.
    void Fill(const PixelBox& box, Color color);
    // The source rectangle of a texture stretched over the box, tinted by the colour.
    void Draw(const Texture& texture, const PixelRect& source, const PixelBox& box, Color color);
    // Draws a held full-target fill; the pass ends with it.
    void Finish();

    // Copies and fills issued so far (for benchmarks and tests).
    [[nodiscard]] int DrawCalls() const noexcept { return _drawCalls; }

private:
    void FillNow(const SDL_Rect& rect, ColorBytes color);

    std::shared_ptr<RenderDevice> _device;
    PixelSize _target;
    std::optional<ColorBytes> _cover;  // an opaque full-target fill not drawn yet
    int _drawCalls = 0;
};

}  // namespace engine
