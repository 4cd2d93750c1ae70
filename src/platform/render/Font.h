#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

struct _TTF_Font;

namespace engine {

class Texture;

// A TrueType face opened at one pixel size.
class Font {
public:
    // Throws RenderError naming the file when it is missing or not a font.
    static std::shared_ptr<Font> Open(const std::filesystem::path& path, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return _pixelSize; }
    // The text (UTF-8) drawn in white on transparent, to be tinted when drawn; null for empty
    // text or when the face has no way to draw it. A newline starts a new line; the lines are
    // centred on each other.
    std::shared_ptr<Texture> Render(std::string_view text) const;

private:
    Font(_TTF_Font* font, int pixelSize) : _font(font), _pixelSize(pixelSize) {}

    _TTF_Font* _font;
    int _pixelSize;
};

// The process-wide default face, opened lazily per pixel size and kept open.
class Fonts {
public:
    // The font shipped under assets/fonts/, else the system's DejaVu Sans; empty when neither exists.
    static std::filesystem::path FindDefault(const std::filesystem::path& assetDir);
    static void SetDefaultPath(const std::filesystem::path& path);
    static const std::filesystem::path& DefaultPath();
    // Null (after one error on the console) when the default face cannot be opened.
    static std::shared_ptr<Font> Get(int pixelSize);
    // Closes every cached face; the next Get reopens.
    static void Clear();

private:
    static std::map<int, std::shared_ptr<Font>>& Cache();
};

}  // namespace engine
