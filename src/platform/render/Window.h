#pragma once

#include "platform/render/Color.h"
#include "platform/render/RenderDevice.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace engine {

// How to open the game's render target. Sizes are in pixels.
struct WindowDef {
    std::string title = "Tanks";
    int width = 1280;
    int height = 720;
    // Headless: no window; frames are drawn by SDL's software renderer into a surface, which
    // needs no display and no SDL video subsystem.
    bool headless = false;
    bool resizable = true;
    bool vsync = true;
};

// The render target: a resizable window with its renderer, or a headless software surface
// that draws the same frames. Made only through Create; destroying it destroys the renderer.
class Window {
public:
    // Throws RenderError with SDL's reason when the window or renderer cannot be made.
    static std::unique_ptr<Window> Create(const WindowDef& def);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsHeadless() const { return _window == nullptr; }
    PixelSize Size() const { return _device->OutputSize(); }
    const std::shared_ptr<RenderDevice>& Device() const { return _device; }

    // Starts a frame: fills the whole target with the colour.
    void Clear(Color color);
    // Ends a frame: shows it on screen (a window) or keeps it in the surface (headless).
    void Present();
    // A window's back buffer is gone after Present, so a window keeps a copy of each frame
    // while capture is on (headless targets always keep their last frame).
    void SetCaptureFrames(bool capture) { _captureFrames = capture; }
    // Writes the last presented frame as a PNG. Answers false and fills *error on failure
    // (nothing presented yet, capture off for a window, an unwritable path).
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;    // headless target
    SDL_Surface* _lastFrame = nullptr;  // a window's captured frame
    bool _captureFrames = false;
    bool _presented = false;
    std::shared_ptr<RenderDevice> _device;
};

// Opens SDL_image (PNG) and SDL_ttf once per process; safe to call repeatedly. Answers false
// with SDL's reason in *error when a library cannot start.
bool InitRenderLibraries(std::string* error = nullptr);

}  // namespace engine
