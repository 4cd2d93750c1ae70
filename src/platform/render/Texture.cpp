/*
 * Owns one SDL surface and makes two further forms of it on demand: a texture on the device that
 * draws it, and 32-bit ARGB pixels. Both are kept in mutable members, so the const methods Upload
 * and ArgbSurface can fill them.
 */
#include "platform/render/Texture.h"

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderError.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload keeps filesystem exceptions out, so a failed lookup also ends in a
    // RenderError.
    if (!std::filesystem::is_regular_file(path, ec))
        throw RenderError("Cannot load image '" + path.string() + "': file not found");
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (surface == nullptr) throw RenderError("Cannot load image '" + path.string() + "': " + IMG_GetError());
    return FromSurface(surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) throw RenderError("Cannot make a texture from a null surface");
    return std::shared_ptr<Texture>(new Texture(surface));
}

Texture::~Texture() {
    // A texture of a destroyed device was freed with its renderer.
    if (_texture != nullptr && !_device.expired()) SDL_DestroyTexture(_texture);
    // _argb may be _surface itself, which must not be freed twice.
    if (_argb != nullptr && _argb != _surface) SDL_FreeSurface(_argb);
    SDL_FreeSurface(_surface);
}

const SDL_Surface* Texture::ArgbSurface() const {
    if (_argbTried) return _argb;
    // Set before the attempt, so a failed conversion answers nullptr from then on without being
    // repeated.
    _argbTried = true;
    if (_surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(_surface)) {
        _argb = _surface;
    } else {
        _argb = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (_argb != nullptr && SDL_MUSTLOCK(_argb)) {
            SDL_FreeSurface(_argb);
            _argb = nullptr;
        }
    }
    return _argb;
}

int Texture::Width() const { return _surface->w; }
int Texture::Height() const { return _surface->h; }

SDL_Texture* Texture::Upload(const std::shared_ptr<RenderDevice>& device) const {
    if (device == nullptr) return nullptr;
    auto current = _device.lock();
    if (_texture != nullptr && current == device) return _texture;
    // Only one device's texture is kept. The old one is destroyed only while its device lives,
    // since a destroyed device has freed it already. A failed upload leaves nullptr, so the next
    // call tries again.
    if (_texture != nullptr && current != nullptr) SDL_DestroyTexture(_texture);
    _texture = SDL_CreateTextureFromSurface(device->Sdl(), _surface);
    if (_texture != nullptr) SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    _device = device;
    return _texture;
}

}  // namespace engine
