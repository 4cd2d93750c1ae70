#pragma once

#include "platform/core/Vector.h"
#include "platform/render/CameraView.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <span>

struct SDL_Texture;

namespace engine {

class RenderDevice;
class Texture;

// How one sprite is drawn, in world units and degrees.
struct SpriteDraw {
    Vector2 position{0.0f, 0.0f};  // where the sprite's pivot lands
    Vector2 scale{1.0f, 1.0f};     // a negative component mirrors along that axis
    float rotationDegrees = 0.0f;  // counter-clockwise about the pivot
    Color color = Color::White();  // multiplies the image; alpha fades it
    bool flipX = false;
    bool flipY = false;
};

// A rectangle of a texture's pixels; opaque when every pixel in it has full alpha.
struct TexturePart {
    PixelRect rect;
    bool opaque = false;
};

// Draws into one device through one camera for the span of a frame. Nothing here sorts:
// callers draw back to front.
class RenderContext {
public:
    RenderContext(std::shared_ptr<RenderDevice> device, const CameraView& view);

    const CameraView& View() const { return _view; }
    const std::shared_ptr<RenderDevice>& Device() const { return _device; }
    // Sprites whose rect lies wholly off screen are skipped without an SDL call.
    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw);
    // A whole texture drawn like a sprite of the given world size and pivot.
    void DrawTexture(const Texture& texture, Vector2 worldSize, Vector2 pivot, const SpriteDraw& draw);
    // A texture that lives on this context's device (a render target), width x height pixels.
    void DrawDeviceTexture(SDL_Texture* texture, int width, int height, Vector2 worldSize, Vector2 pivot,
                           const SpriteDraw& draw);
    // Only the given parts of a device texture, each where DrawDeviceTexture (pivot at the
    // bottom-left corner) would put it, so the parts it leaves out must be fully transparent.
    // Serves only a placement that copies the texture unscaled, unturned and unmirrored, and
    // answers false (drawing nothing) for any other. Counts as one draw call.
    bool DrawDeviceTextureParts(SDL_Texture* texture, int width, int height, Vector2 worldSize, const SpriteDraw& draw,
                                std::span<const TexturePart> parts);
    // Set when every pixel of the target is opaque when drawing starts (a frame cleared to an
    // opaque colour): blending keeps it so, and an opaque pixel may then be copied unblended.
    void SetOpaqueTarget(bool opaque) { _opaqueTarget = opaque; }
    [[nodiscard]] bool OpaqueTarget() const { return _opaqueTarget; }

    // A filled world-space rectangle from its bottom-left corner.
    void FillRect(Vector2 bottomLeft, Vector2 size, Color color);

    // Copies issued since construction (for benchmarks and tests).
    int DrawCalls() const { return _drawCalls; }

private:
    void Copy(const Texture& texture, const PixelRect& source, Vector2 worldSize, Vector2 pivot,
              const SpriteDraw& draw);
    // Draws sdlTexture, or else texture uploaded to this device.
    void Blit(const Texture* texture, SDL_Texture* sdlTexture, const PixelRect& source, Vector2 worldSize,
              Vector2 pivot, const SpriteDraw& draw);

    std::shared_ptr<RenderDevice> _device;
    CameraView _view;
    int _drawCalls = 0;
    bool _opaqueTarget = false;
};

}  // namespace engine
