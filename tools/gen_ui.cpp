// Draws the interface art procedurally and writes it as assets/sprites/ui.png with its JSON rect
// list ui.json: nine-slice panels and buttons (12-pixel borders), a close icon and the joystick's
// ring and knob. The art is original and the output is the same on every run.
//
//   gen_ui ASSET_DIR
//
// Sprites: panel, panel_dark, button_green, button_red, button_blue, button_gold (48 x 48,
// border 12), icon_close (32 x 32), joystick_base (64 x 64), joystick_handle (32 x 32).

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The zero defaults make a new colour fully transparent, so pixels that a drawing function skips
// stay invisible in the sheet.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Scales the colour channels and leaves alpha alone. Clamping comes before the narrowing cast
// because a bright channel can overflow: 226 * 1.25 is 282.5, which becomes 255.
Rgba Shade(Rgba c, float f) {
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

struct Image {
    int width, height;
    std::vector<Rgba> pixels;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}
    // Pixels are stored row by row. There is no bounds check, so callers must keep x and y inside
    // the image.
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Distance outside a rounded rectangle of the image's size (negative inside).
float RoundedDistance(const Image& img, float x, float y, float radius) {
    // Half extents of the core rectangle left after taking the radius off each side: size 48 with
    // radius 10 gives 14. Inside that core dx and dy are both 0, so the result never falls below
    // -radius.
    const float hx = img.width * 0.5f - radius, hy = img.height * 0.5f - radius;
    const float dx = std::max(std::fabs(x - img.width * 0.5f) - hx, 0.0f);
    const float dy = std::max(std::fabs(y - img.height * 0.5f) - hy, 0.0f);
    return std::sqrt(dx * dx + dy * dy) - radius;
}

// A rounded box: a dark rim, a lighter bevel on top, a darker one below, a soft vertical
// gradient in the body.
Image Box(int size, Rgba body, Rgba rim, float radius) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = RoundedDistance(img, x + 0.5f, y + 0.5f, radius);
            if (d > 0.5f) continue;
            // Fades the edge over one pixel: d = -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            Rgba c;
            // The rim is tested first, so it covers the outer three rows of a straight edge. At
            // size 48 that leaves rows 3-5 for the light bevel and 41-44 for the dark one.
            if (d > -3.0f) {
                c = rim;
            } else if (y < 6) {
                c = Shade(body, 1.25f);
            } else if (y >= size - 7) {
                c = Shade(body, 0.72f);
            } else {
                c = Shade(body, 1.08f - 0.16f * static_cast<float>(y) / size);
            }
            // Coverage scales alpha only; the colour channels are not premultiplied.
            c.a = static_cast<std::uint8_t>(c.a * coverage);
            img.At(x, y) = c;
        }
    return img;
}

// Draws a disc when filled, which ignores thickness, or else a ring whose hole gets a faint tint.
Image Ring(int size, Rgba colour, float thickness, bool filled) {
    Image img(size, size);
    // The one-pixel margin leaves room for the soft outer edge: size 64 gives r = 31, fading out
    // between 30.5 and 31.5.
    const float r = size * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
            const float outer = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            float coverage = outer;
            // The smaller of the two ramps wins, so the band fades on both sides. With r = 31 and
            // thickness 5 the inner ramp rises from 25.5 to 26.5.
            if (!filled) coverage = std::min(outer, std::clamp(d - (r - thickness) + 0.5f, 0.0f, 1.0f));
            if (coverage <= 0.0f) {
                if (!filled && d < r - thickness) img.At(x, y) = {colour.r, colour.g, colour.b, 40};
                continue;
            }
            Rgba c = filled ? Shade(colour, 1.15f - 0.3f * static_cast<float>(y) / size) : colour;
            c.a = static_cast<std::uint8_t>(c.a * coverage);
            img.At(x, y) = c;
        }
    return img;
}

Image Cross(int size, Rgba colour) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = x + 0.5f - size * 0.5f, v = y + 0.5f - size * 0.5f;
            // Distance to the nearer diagonal. Strokes are solid up to 2 pixels from it and gone
            // at 3.
            const float d = std::min(std::fabs(u - v), std::fabs(u + v)) / std::sqrt(2.0f);
            // Cuts the arms off squarely, without smoothing. At size 32 the limit is 11.52, which
            // keeps pixels 4 to 27.
            const bool inside = std::fabs(u) < size * 0.36f && std::fabs(v) < size * 0.36f;
            const float coverage = inside ? std::clamp(3.0f - d, 0.0f, 1.0f) : 0.0f;
            if (coverage > 0.0f)
                img.At(x, y) = {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(255 * coverage)};
        }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_ui ASSET_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(dir);

    struct Entry {
        std::string name;
        Image image;
    };
    // The order here fixes both the left-to-right placement in the sheet and the order in the
    // JSON.
    std::vector<Entry> entries;
    // The corner radii, 10 and 12, stay within the 12-pixel border, so the curves lie wholly in
    // the nine-slice corners.
    entries.push_back({"panel", Box(48, {58, 66, 82, 255}, {22, 26, 34, 255}, 10.0f)});
    entries.push_back({"panel_dark", Box(48, {34, 38, 48, 255}, {14, 16, 22, 255}, 10.0f)});
    entries.push_back({"button_green", Box(48, {78, 170, 84, 255}, {26, 64, 30, 255}, 12.0f)});
    entries.push_back({"button_red", Box(48, {206, 74, 62, 255}, {80, 24, 20, 255}, 12.0f)});
    entries.push_back({"button_blue", Box(48, {70, 128, 210, 255}, {22, 44, 86, 255}, 12.0f)});
    entries.push_back({"button_gold", Box(48, {226, 172, 64, 255}, {96, 64, 16, 255}, 12.0f)});
    entries.push_back({"icon_close", Cross(32, {250, 246, 236, 255})});
    entries.push_back({"joystick_base", Ring(64, {230, 230, 240, 200}, 5.0f, false)});
    entries.push_back({"joystick_handle", Ring(32, {240, 240, 250, 230}, 0.0f, true)});

    // One row, 2 pixels apart.
    int width = 0, height = 0;
    for (const Entry& e : entries) {
        // This step must match the advance of x in the copy loop, or sprites would run past the
        // sheet.
        width += e.image.width + 2;
        height = std::max(height, e.image.height);
    }
    // RGBA32 means bytes in the order r, g, b, a on any endianness, which the bytewise copy below
    // relies on.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (sheet == nullptr) return 1;
    SDL_memset(sheet->pixels, 0, static_cast<std::size_t>(sheet->pitch) * height);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    int x = 0;
    for (const Entry& e : entries) {
        for (int py = 0; py < e.image.height; ++py)
            for (int px = 0; px < e.image.width; ++px) {
                const Rgba c = e.image.pixels[static_cast<std::size_t>(py * e.image.width + px)];
                // Rows are stepped by pitch, since a surface row may be longer than width * 4
                // bytes.
                auto* row = static_cast<std::uint8_t*>(sheet->pixels) + py * sheet->pitch;
                row[(x + px) * 4 + 0] = c.r;
                row[(x + px) * 4 + 1] = c.g;
                row[(x + px) * 4 + 2] = c.b;
                row[(x + px) * 4 + 3] = c.a;
            }
        // Records x before it advances, so the rectangle matches the pixels just copied: panel is
        // at 0, panel_dark at 50.
        sprites.push_back({{"name", e.name}, {"x", x}, {"y", 0}, {"w", e.image.width}, {"h", e.image.height}});
        x += e.image.width + 2;
    }
    // The result is kept rather than acted on at once, so the surface is freed on either outcome
    // and one check covers both files.
    const bool saved = IMG_SavePNG(sheet, (dir / "ui.png").string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    // Binary mode prevents newline translation, keeping the bytes the same across platforms.
    std::ofstream json(dir / "ui.json", std::ios::binary | std::ios::trunc);
    json << nlohmann::ordered_json{{"image", "ui.png"}, {"pixelsPerUnit", 1}, {"sprites", sprites}}.dump(1) << '\n';
    if (!saved || !json) {
        std::fprintf(stderr, "gen_ui: cannot write %s\n", dir.string().c_str());
        return 1;
    }
    std::printf("gen_ui: %zu sprites in %s\n", entries.size(), (dir / "ui.png").string().c_str());
    return 0;
}
