/*
 * Opens TrueType faces through SDL_ttf, draws text with them into textures, and keeps one open
 * face per pixel size for a default path. Fonts::Get looks in the cache, then at the failure flag,
 * and only then calls Font::Open, which reports trouble by throwing; Get turns that into one
 * console error and null. Clear empties the cache and lifts the flag, so the next Get tries again.
 */
#include "platform/render/Font.h"

#include "platform/core/Console.h"
#include "platform/render/RenderError.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

#include <SDL_ttf.h>

#include <string>

namespace engine {

namespace {

std::filesystem::path& DefaultFontPath() {
    static std::filesystem::path path;
    return path;
}

bool& DefaultFontFailed() {
    static bool failed = false;
    return failed;
}

}  // namespace

std::shared_ptr<Font> Font::Open(const std::filesystem::path& path, int pixelSize) {
    if (pixelSize <= 0)
        throw RenderError("Cannot open font '" + path.string() + "' at size " + std::to_string(pixelSize));
    std::error_code ec;
    // The error_code overload makes a filesystem error read as a missing file; the throwing one
    // would raise a type that Fonts::Get does not catch.
    if (!std::filesystem::is_regular_file(path, ec))
        throw RenderError("Cannot open font '" + path.string() + "': file not found");
    std::string error;
    if (!InitRenderLibraries(&error)) throw RenderError("Cannot open font '" + path.string() + "': " + error);
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (font == nullptr) throw RenderError("Cannot open font '" + path.string() + "': " + TTF_GetError());
    // Plain new, because make_shared cannot reach the private constructor. From here the Font owns
    // the face and closes it in its destructor.
    return std::shared_ptr<Font>(new Font(font, pixelSize));
}

Font::~Font() { TTF_CloseFont(_font); }

std::shared_ptr<Texture> Font::Render(std::string_view text) const {
    if (text.empty()) return nullptr;
    const std::string copy(text);  // SDL_ttf wants a terminated string
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (copy.find('\n') != std::string::npos) {
        // A wrap length of 0 breaks only at the newlines, which the plain call draws as boxes.
        TTF_SetFontWrappedAlign(_font, TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(_font, copy.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(_font, copy.c_str(), white);
    }
    if (surface == nullptr) return nullptr;
    return Texture::FromSurface(surface);
}

std::filesystem::path Fonts::FindDefault(const std::filesystem::path& assetDir) {
    std::error_code ec;
    for (const std::filesystem::path& candidate :
         {assetDir / "fonts" / "DejaVuSans.ttf",
          std::filesystem::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return {};
}

void Fonts::SetDefaultPath(const std::filesystem::path& path) {
    // Cached faces belong to the old path, and a failure with that path must not block the new
    // one.
    Clear();
    DefaultFontPath() = path;
}

const std::filesystem::path& Fonts::DefaultPath() { return DefaultFontPath(); }

std::shared_ptr<Font> Fonts::Get(int pixelSize) {
    auto& cache = Cache();
    if (auto it = cache.find(pixelSize); it != cache.end()) return it->second;
    // The flag covers every size: if 16 is cached and 24 fails, 16 still answers, but 32 gets null
    // without a try until Clear.
    if (DefaultFontFailed()) return nullptr;
    try {
        if (DefaultFontPath().empty()) throw RenderError("No font is set; ship one under assets/fonts/");
        auto font = Font::Open(DefaultFontPath(), pixelSize);
        cache.emplace(pixelSize, font);
        return font;
    } catch (const RenderError& e) {
        DefaultFontFailed() = true;  // one message, not one per label per frame
        Console::Error(e.what());
        return nullptr;
    }
}

void Fonts::Clear() {
    // A face that a caller still holds closes when its last shared_ptr goes, not here.
    Cache().clear();
    DefaultFontFailed() = false;
}

std::map<int, std::shared_ptr<Font>>& Fonts::Cache() {
    static std::map<int, std::shared_ptr<Font>> cache;
    return cache;
}

}  // namespace engine
