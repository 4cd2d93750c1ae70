#pragma once

#include <filesystem>
#include <memory>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

// An image kept in memory as an SDL surface and uploaded lazily to whichever device draws it.
// Loading needs no window, so atlases and fonts can be prepared before (or without) one.
class Texture {
public:
    // Reads a PNG (or any format SDL_image knows). Throws RenderError naming the file.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
    // Takes ownership of the surface; throws RenderError when it is null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return _surface; }

    // The texture on this device, uploaded on first use and again after a device change.
    // Answers nullptr when SDL refuses the upload.
    SDL_Texture* Upload(const std::shared_ptr<RenderDevice>& device) const;

    // The pixels as 32-bit ARGB for drawing straight into a software target: the surface itself
    // when it has that format, else a copy made on first use. nullptr when SDL cannot convert.
    const SDL_Surface* ArgbSurface() const;

private:
    explicit Texture(SDL_Surface* surface) : _surface(surface) {}

    SDL_Surface* _surface;
    mutable SDL_Surface* _argb = nullptr;  // owned copy, or _surface itself
    mutable bool _argbTried = false;
    mutable SDL_Texture* _texture = nullptr;
    mutable std::weak_ptr<RenderDevice> _device;
};

}  // namespace engine
