/*
 * Opens the render target, fills and presents its frames and saves one as a PNG. Create builds
 * either an SDL window with a renderer or a memory surface with a software renderer, and both end
 * up behind the same device, which the frame calls draw through. A frame runs from Clear to
 * Present, and Present is also where a window's pixels are copied when capture is on.
 * SaveScreenshot relies on that order: it refuses until Present has run once, then reads the
 * headless surface or the captured copy.
 */
#include "platform/render/Window.h"

#include "platform/render/RenderError.h"
#include "platform/render/SoftwareTarget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

bool InitRenderLibraries(std::string* error) {
    // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested rather than
    // the whole value.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        if (error != nullptr) *error = std::string("SDL_image: ") + IMG_GetError();
        return false;
    }
    // TTF_Init counts its calls, so it is skipped when the library is already up and repeated
    // window creation does not raise the count.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (error != nullptr) *error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<Window> Window::Create(const WindowDef& def) {
    if (def.width <= 0 || def.height <= 0)
        throw RenderError("Cannot open a window of " + std::to_string(def.width) + " x " + std::to_string(def.height) +
                          " pixels");
    std::string error;
    if (!InitRenderLibraries(&error)) throw RenderError(error);

    // The constructor is private, which rules out make_unique. Holding the half-built window here
    // lets its destructor free the surface or SDL window when a later step throws.
    std::unique_ptr<Window> window(new Window());
    if (def.headless) {
        window->_surface = SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (window->_surface == nullptr)
            throw RenderError(std::string("Cannot make the headless surface: ") + SDL_GetError());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window->_surface);
        if (renderer == nullptr) throw RenderError(std::string("Cannot make the software renderer: ") + SDL_GetError());
        window->_device = std::make_shared<RenderDevice>(renderer, window->_surface);
    } else {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw RenderError(std::string("Cannot start SDL video: ") + SDL_GetError());
        // With high DPI allowed, the drawable area can hold more pixels than def.width by
        // def.height.
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window->_window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                           def.height, flags);
        if (window->_window == nullptr) throw RenderError(std::string("Cannot open the window: ") + SDL_GetError());
        // The game is played in landscape; below this the level would not be readable.
        SDL_SetWindowMinimumSize(window->_window, 480, 270);
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (def.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
        SDL_Renderer* renderer = SDL_CreateRenderer(window->_window, -1, rendererFlags);
        // Without an accelerated renderer the window falls back to software drawing, and the vsync
        // request is dropped with the other flags.
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr)
            throw RenderError(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        window->_device = std::make_shared<RenderDevice>(renderer);
    }
    // SDL renderers start with blending off for fills and lines; without this, a translucent
    // colour would overwrite what lies beneath it.
    SDL_SetRenderDrawBlendMode(window->_device->Sdl(), SDL_BLENDMODE_BLEND);
    return window;
}

Window::~Window() {
    // The device goes first because its renderer draws into the surface or window released below.
    _device.reset();
    if (_surface != nullptr) SDL_FreeSurface(_surface);
    if (_lastFrame != nullptr) SDL_FreeSurface(_lastFrame);
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

void Window::Clear(Color color) {
    if (SoftwareTarget* direct = _device->Direct()) {
        direct->Store({0, 0, _surface->w, _surface->h},
                      {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)});
        return;
    }
    SDL_Renderer* renderer = _device->Sdl();
    // SDL_RenderClear fills with the current draw colour, so the colour must be set first; it
    // stays set afterwards.
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
    SDL_RenderClear(renderer);
}

void Window::Present() {
    if (_window != nullptr && _captureFrames) {
        const PixelSize size = Size();
        // The copy is reused while the size holds. A resize from 1280 x 720 to 1600 x 900 frees it
        // and makes a new one; if that allocation fails, this frame goes uncaptured and the next
        // Present tries again.
        if (_lastFrame == nullptr || _lastFrame->w != size.width || _lastFrame->h != size.height) {
            if (_lastFrame != nullptr) SDL_FreeSurface(_lastFrame);
            _lastFrame = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (_lastFrame != nullptr)
            SDL_RenderReadPixels(_device->Sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, _lastFrame->pixels,
                                 _lastFrame->pitch);
    }
    SDL_RenderPresent(_device->Sdl());
    _presented = true;
}

bool Window::SaveScreenshot(const std::filesystem::path& path, std::string* error) const {
    auto fail = [&](std::string reason) {
        if (error != nullptr) *error = "Cannot save the screenshot '" + path.string() + "': " + reason;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
        return fail("folder " + path.parent_path().string() + " does not exist");

    // A headless surface exists from Create on, so a null check alone would let a blank image
    // through.
    if (!_presented) return fail("no frame has been drawn yet");
    SDL_Surface* frame = _surface != nullptr ? _surface : _lastFrame;
    if (frame == nullptr) return fail("frame capture was off for this window");
    // Written beside the target and renamed, so a reader never sees half a PNG.
    std::filesystem::path partial = path;
    // "shot.png" is written as "shot.png.partial" in the same folder, which keeps the rename
    // within one file system.
    partial += ".partial";
    if (IMG_SavePNG(frame, partial.string().c_str()) != 0) {
        std::string reason = SDL_GetError();
        std::filesystem::remove(partial, ec);
        return fail(reason);
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The message is taken before the cleanup, since remove overwrites ec.
        std::string reason = ec.message();
        std::filesystem::remove(partial, ec);
        return fail(reason);
    }
    return true;
}

}  // namespace engine
