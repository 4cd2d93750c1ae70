// Draws the game's pixel art procedurally and writes it as PNG atlases with their JSON rect lists
// under assets/sprites/. The art is original; a designer can replace any file. The output is the
// same on every run (no clock, no unseeded randomness), so regenerating changes nothing.
//
//   gen_sprites ASSET_DIR
//
// tiles.png is a tile sheet of 16-pixel cells, 20 per row, where the cell of tile id N sits at
// column N % 20, row N / 20, so level maps can use it as their tileset with tile id = TileType.
// Beside the tile ids it holds two more water frames, "366" and "367", for animating "365".
//
// units.png holds the free sprites, by name:
//   tank_<colour>_<frame>       the map's tanks: green (the hero start), red, grey, pink, orange,
//                               wine; frames 0 and 1 are the two tread positions; facing up
//   tank_hero_<skin>_<frame>    one look per hero skin (Zoro, Helmer, Serena, Artemis, Louisa,
//                               Oriana, Barnaby)
//   bullet, bullet_<skin>       the plain bullet and one per bullet skin (AllyGreen ... FoeWineRed)
//   explosion_0 ... explosion_5 a tank blowing up (32 pixels)
//   hit_0 ... hit_3             a bullet's burst where it hits (16 pixels)
//   spawn_0 ... spawn_3         the sparkle on a spawn point before an enemy comes in (32 pixels)
//   shield_0, shield_1          the bubble around a shielded hero (32 pixels, translucent)
//   booster_<kind>              a pickup icon per booster kind (Fire ... UpgradePiece, 16 pixels)
//   base                        the base whole (64 pixels)
//
// skeletons/hero_tank.json is the hero tank's skeleton over those sprites (skins and clips).

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Clear{0, 0, 0, 0};

Rgba Shade(Rgba c, float f) {
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Deterministic per-pixel noise in [0, 1), so regenerating gives the same files.
float Noise(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffu) / 65536.0f;
}

class Image {
public:
    Image(int width, int height) : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height)) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    void Set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < _width && y < _height) _pixels[static_cast<std::size_t>(y * _width + x)] = c;
    }
    Rgba Get(int x, int y) const { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    void Fill(int x0, int y0, int w, int h, Rgba c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Set(x, y, c);
    }
    void Disc(float cx, float cy, float r, Rgba c) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) Set(x, y, c);
    }
    void Blit(const Image& from, int sx, int sy, int w, int h, int dx, int dy) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(dx + x, dy + y, from.Get(sx + x, sy + y));
    }
    // Paints c over what is there by c's alpha, for glows and translucent bubbles.
    void Blend(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= _width || y >= _height || c.a == 0) return;
        const Rgba d = Get(x, y);
        const float a = c.a / 255.0f, da = d.a / 255.0f;
        const float outA = a + da * (1.0f - a);
        auto mix = [&](std::uint8_t s, std::uint8_t t) {
            return static_cast<std::uint8_t>(std::lround((s * a + t * da * (1.0f - a)) / outA));
        };
        Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(std::lround(outA * 255.0f))});
    }
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
        for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
            for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
                const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
                if (u * u + v * v <= 1.0f) Set(x, y, c);
            }
    }
    // The pixels whose centres lie between radius inner and outer.
    void Ring(float cx, float cy, float inner, float outer, Rgba c, bool blend = false) {
        for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
            for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
                const float d2 = (x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy);
                if (d2 <= outer * outer && d2 >= inner * inner) {
                    if (blend)
                        Blend(x, y, c);
                    else
                        Set(x, y, c);
                }
            }
    }
    // A filled polygon (even-odd rule at pixel centres); points as x0, y0, x1, y1, ...
    void Polygon(std::initializer_list<float> points, Rgba c) {
        const std::vector<float> p(points);
        const std::size_t n = p.size() / 2;
        float minY = p[1], maxY = p[1], minX = p[0], maxX = p[0];
        for (std::size_t i = 0; i < n; ++i) {
            minX = std::min(minX, p[2 * i]), maxX = std::max(maxX, p[2 * i]);
            minY = std::min(minY, p[2 * i + 1]), maxY = std::max(maxY, p[2 * i + 1]);
        }
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
            for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                bool inside = false;
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
                }
                if (inside) Set(x, y, c);
            }
    }
    // A line of round pen width from (x0, y0) to (x1, y1).
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
        const float length = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(length * 3.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, c);
        }
    }

    bool SavePng(const std::filesystem::path& path) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(_pixels.size() * 4);
        for (const Rgba& p : _pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) return false;
        const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
        SDL_FreeSurface(surface);
        return ok;
    }

private:
    int _width;
    int _height;
    std::vector<Rgba> _pixels;
};

constexpr int Tile = 16;
constexpr int SheetColumns = 20;
constexpr int SheetRows = 19;  // ids 0 to 379

// --- tile art ------------------------------------------------------------------------------

void Ground(Image& img, int ox, int oy, Rgba base, int seed, float speckle) {
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            const float n = Noise(x, y, seed);
            Rgba c = Shade(base, 0.92f + 0.16f * n);
            if (n > 1.0f - speckle) c = Shade(base, 0.75f);
            img.Set(ox + x, oy + y, c);
        }
}

void Grass(Image& img, int ox, int oy, int seed) {
    Ground(img, ox, oy, {62, 92, 48, 255}, seed, 0.0f);
    for (int i = 0; i < 14; ++i) {
        const int x = static_cast<int>(Noise(i, 1, seed) * Tile);
        const int y = 2 + static_cast<int>(Noise(i, 2, seed) * (Tile - 3));
        img.Set(ox + x, oy + y, {98, 140, 62, 255});
        img.Set(ox + x, oy + y - 1, {120, 164, 76, 255});
    }
}

void Ice(Image& img, int ox, int oy, int seed) {
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            Rgba c{176, 214, 232, 255};
            if ((x + y + seed) % 7 == 0) c = {214, 238, 248, 255};  // glints along the diagonal
            if (Noise(x, y, seed) > 0.95f) c = {150, 190, 214, 255};
            img.Set(ox + x, oy + y, c);
        }
}

void Brick(Image& img, int ox, int oy, int variant) {
    const Rgba mortar{150, 140, 128, 255};
    const Rgba brick{164, 66, 40, 255};
    img.Fill(ox, oy, Tile, Tile, mortar);
    for (int row = 0; row < 4; ++row) {
        const int shift = (row % 2 == 0) ? 0 : 4;
        for (int col = -1; col < 3; ++col) {
            const int x0 = col * 8 + shift;
            for (int y = row * 4; y < row * 4 + 3; ++y)
                for (int x = x0; x < x0 + 7; ++x) {
                    if (x < 0 || x >= Tile) continue;
                    Rgba c = Shade(brick, 0.9f + 0.2f * Noise(x, y, variant));
                    if (y == row * 4) c = Shade(c, 1.15f);
                    img.Set(ox + x, oy + y, c);
                }
        }
    }
    // Later variants are worn: a few chipped pixels.
    for (int i = 0; i < variant % 10; ++i)
        img.Set(ox + static_cast<int>(Noise(i, 7, variant) * Tile), oy + static_cast<int>(Noise(i, 9, variant) * Tile),
                {92, 40, 28, 255});
}

void Steel(Image& img, int ox, int oy, int variant) {
    const Rgba plate{150, 156, 166, 255};
    img.Fill(ox, oy, Tile, Tile, plate);
    for (int i = 0; i < Tile; ++i) {
        img.Set(ox + i, oy, {214, 218, 226, 255});
        img.Set(ox, oy + i, {214, 218, 226, 255});
        img.Set(ox + i, oy + Tile - 1, {82, 86, 96, 255});
        img.Set(ox + Tile - 1, oy + i, {82, 86, 96, 255});
    }
    img.Fill(ox + 4, oy + 4, 8, 8, Shade(plate, variant % 2 == 0 ? 1.12f : 0.9f));
    for (int cx : {2, 13})
        for (int cy : {2, 13}) img.Set(ox + cx, oy + cy, {60, 62, 70, 255});
}

// Phase 0 is the still frame of tile 365; phases 1 and 2 move the waves on for its animation.
void Water(Image& img, int ox, int oy, int phase = 0) {
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            Rgba c{40, 92, 176, 255};
            const float shift = phase * 2.0944f;  // a third of a wave per frame, so three frames loop
            const float wave = std::sin((x + y * 0.5f) * 0.8f + shift) + std::sin(y * 1.7f + shift);
            if (wave > 1.4f)
                c = {120, 170, 230, 255};
            else if (wave < -1.2f)
                c = {30, 70, 140, 255};
            img.Set(ox + x, oy + y, c);
        }
}

void Tree(Image& img, int ox, int oy, int seed, bool bush) {
    const Rgba dark{28, 84, 36, 255}, mid{44, 120, 48, 255}, light{90, 164, 70, 255};
    const float r = bush ? 6.0f : 7.5f;
    img.Disc(ox + 8.0f, oy + 8.0f, r, dark);
    img.Disc(ox + 7.0f, oy + 7.0f, r - 1.5f, mid);
    for (int i = 0; i < 6; ++i)
        img.Disc(ox + 4.0f + Noise(i, 3, seed) * 8.0f, oy + 3.0f + Noise(i, 5, seed) * 8.0f, 1.2f, light);
}

// The base: a 64-pixel bunker with a star, cut into the 4 x 4 house ids (top row 120-123,
// bottom row 180-183; the anchor 180 is the lower-left cell).
Image House() {
    Image img(64, 64);
    const Rgba wall{120, 112, 96, 255}, roof{88, 80, 70, 255}, star{240, 200, 60, 255};
    img.Fill(4, 8, 56, 52, wall);
    img.Fill(4, 8, 56, 6, roof);
    for (int i = 0; i < 56; ++i) {
        img.Set(4 + i, 59, Shade(wall, 0.6f));
        if (i % 8 < 4) img.Fill(4 + i, 4, 1, 4, roof);  // battlements
    }
    img.Disc(32, 34, 15, Shade(wall, 0.75f));
    // A five-pointed star from its ten corners.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 34.0f;
            const float angle = std::atan2(dx, -dy);
            const float sector = std::fmod(angle + 7.0f * 3.14159265f / 5.0f, 2.0f * 3.14159265f / 5.0f);
            const float t = std::fabs(sector - 3.14159265f / 5.0f) / (3.14159265f / 5.0f);
            const float radius = 5.0f + 7.0f * t;
            if (dx * dx + dy * dy <= radius * radius) img.Set(x, y, star);
        }
    return img;
}

// How a tank's hull is dressed, so each kind reads apart at a glance.
enum class TankStyle { Plain, Stripe, Camo, Dome, Twin, Slim, Heavy, Long };

// A tank body 32 pixels square facing up (the barrel points to the top of the image).
Image TankBody(Rgba colour, int frame, TankStyle style = TankStyle::Plain, Rgba accent = {255, 255, 255, 255}) {
    Image img(32, 32);
    const Rgba tread{46, 46, 50, 255}, treadLight{96, 96, 104, 255};
    const bool slim = style == TankStyle::Slim;
    const int hullLeft = slim ? 10 : 8, hullWidth = slim ? 12 : 16;
    for (int side : {slim ? 4 : 2, slim ? 22 : 24}) {
        img.Fill(side, 4, 6, 26, tread);
        for (int y = 4 + frame * 2; y < 30; y += 4) img.Fill(side, y, 6, 1, treadLight);
    }
    img.Fill(hullLeft, 7, hullWidth, 20, colour);
    img.Fill(hullLeft, 7, hullWidth, 2, Shade(colour, 1.25f));
    img.Fill(hullLeft, 25, hullWidth, 2, Shade(colour, 0.7f));
    switch (style) {
        case TankStyle::Stripe:
            img.Fill(hullLeft + 1, 19, hullWidth - 2, 3, accent);
            break;
        case TankStyle::Camo:
            for (int i = 0; i < 7; ++i)
                img.Disc(hullLeft + 1.5f + Noise(i, 11, colour.r) * (hullWidth - 3),
                         9.0f + Noise(i, 13, colour.g) * 16.0f, 1.6f, accent);
            break;
        case TankStyle::Slim:
            for (int y : {21, 24}) img.Polygon({16, y - 2.5f, 21, y + 0.5f, 11, y + 0.5f}, accent);  // speed chevrons
            break;
        case TankStyle::Heavy:
            img.Fill(hullLeft, 7, 2, 20, Shade(colour, 0.65f));
            img.Fill(hullLeft + hullWidth - 2, 7, 2, 20, Shade(colour, 0.65f));
            for (int y : {10, 16, 22}) {
                img.Set(hullLeft + 3, y, accent);
                img.Set(hullLeft + hullWidth - 4, y, accent);
            }
            break;
        default:
            break;
    }
    const float turret = style == TankStyle::Dome ? 7.0f : (style == TankStyle::Heavy ? 6.5f : 6.0f);
    img.Disc(16, 17, turret, Shade(colour, 0.8f));
    img.Disc(15.5f, 16.5f, turret - 1.5f, Shade(colour, 1.1f));
    if (style == TankStyle::Dome) {
        img.Ring(16, 17, turret - 2.5f, turret - 1.5f, accent);
        img.Disc(14.0f, 14.5f, 1.3f, Shade(colour, 1.5f));
    }
    if (style == TankStyle::Twin) {
        for (int x : {12, 18}) {
            img.Fill(x, 2, 2, 12, Shade(colour, 0.6f));
            img.Fill(x - 1, 1, 4, 2, Shade(colour, 0.5f));
        }
        img.Fill(14, 12, 4, 2, accent);
    } else {
        const int muzzle = style == TankStyle::Long ? 0 : 1;
        img.Fill(15, muzzle, 2, 14 - muzzle, Shade(colour, 0.6f));
        img.Fill(14, muzzle, 4, 2, Shade(colour, 0.5f));
        if (style == TankStyle::Long) img.Fill(14, 5, 4, 1, accent);  // muzzle brake
    }
    return img;
}

Image Bullet() {
    Image img(8, 8);
    img.Disc(4, 4, 2.6f, {250, 230, 120, 255});
    img.Disc(4, 3.5f, 1.4f, {255, 255, 230, 255});
    return img;
}

struct BulletLook {
    const char* skin;  // a bullet skin's name
    Rgba colour;
    bool ally;
};

const BulletLook BulletLooks[] = {
    {"AllyGreen", {120, 230, 90, 255}, true},   {"AllyYellow", {250, 220, 70, 255}, true},
    {"AllyViolet", {190, 120, 250, 255}, true}, {"FoeGrey", {170, 174, 184, 255}, false},
    {"FoeOrange", {240, 140, 40, 255}, false},  {"FoePink", {240, 120, 190, 255}, false},
    {"FoeRed", {230, 50, 40, 255}, false},      {"FoeWineRed", {150, 30, 70, 255}, false},
};

// Allies fire glowing rounds with a white core; foes fire dark-rimmed shells pointing up.
Image SkinnedBullet(const BulletLook& look) {
    Image img(8, 8);
    if (look.ally) {
        img.Disc(4, 4, 3.6f, {look.colour.r, look.colour.g, look.colour.b, 110});
        img.Disc(4, 4, 2.6f, look.colour);
        img.Disc(4, 3.5f, 1.3f, {255, 255, 240, 255});
    } else {
        img.Ellipse(4, 4.5f, 2.6f, 3.4f, Shade(look.colour, 0.55f));
        img.Ellipse(4, 4.5f, 1.8f, 2.6f, look.colour);
        img.Set(3, 2, Shade(look.colour, 1.4f));
    }
    return img;
}

// A tank blowing up: a fireball that swells and cools for four frames, then drifting smoke.
Image Explosion(int frame) {
    Image img(32, 32);
    if (frame < 4) {
        const float radius = 5.0f + 3.5f * frame;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
                const float d = std::sqrt(dx * dx + dy * dy) / (radius * (0.8f + 0.35f * Noise(x / 3, y / 3, frame)));
                if (d > 1.0f) continue;
                const float heat = (1.0f - d) * (1.0f - 0.18f * frame);
                Rgba c = heat > 0.6f   ? Rgba{255, 250, 210, 255}
                         : heat > 0.4f ? Rgba{255, 214, 80, 255}
                         : heat > 0.2f ? Rgba{244, 128, 36, 255}
                                       : Rgba{178, 52, 30, 230};
                img.Set(x, y, c);
            }
        for (int i = 0; i < 3 + frame * 2; ++i) {  // sparks flung out
            const float angle = Noise(i, 17, frame) * 6.2832f, reach = radius + 1.5f + 3.0f * Noise(i, 19, frame);
            img.Set(static_cast<int>(16 + std::cos(angle) * reach), static_cast<int>(16 + std::sin(angle) * reach),
                    {255, 230, 120, 255});
        }
    } else {
        const std::uint8_t alpha = frame == 4 ? 190 : 110;
        for (int i = 0; i < 7; ++i) {
            const float angle = i * 0.8976f + frame;
            const float reach = 6.0f + 3.0f * (frame - 3) * Noise(i, 23, frame);
            const float cx = 16 + std::cos(angle) * reach, cy = 16 + std::sin(angle) * reach - (frame - 3) * 2.0f;
            const float r = 3.5f + 1.5f * Noise(i, 29, frame);
            for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
                for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
                    if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r)
                        img.Blend(x, y, {90, 86, 84, alpha});
        }
    }
    return img;
}

// A bullet's burst where it hits: a star of short rays that opens and fades.
Image Hit(int frame) {
    Image img(16, 16);
    const std::uint8_t alpha = static_cast<std::uint8_t>(255 - frame * 50);
    const float reach = 2.5f + 1.6f * frame;
    for (int i = 0; i < 8; ++i) {
        const float angle = i * 0.7854f + (i % 2) * 0.3f;
        const float inner = frame == 0 ? 0.0f : reach * 0.45f;
        img.Line(8 + std::cos(angle) * inner, 8 + std::sin(angle) * inner, 8 + std::cos(angle) * reach,
                 8 + std::sin(angle) * reach, i % 2 ? 1.0f : 1.6f, {255, 226, 120, alpha});
    }
    if (frame < 2) img.Disc(8, 8, 2.5f - frame, {255, 255, 230, 255});
    return img;
}

// The sparkle on a spawn point: a four-pointed star that pulses inside a turning ring of dashes.
Image Spawn(int frame) {
    Image img(32, 32);
    const Rgba glow{150, 230, 255, 255}, core{255, 255, 255, 255};
    for (int i = 0; i < 8; ++i) {
        const float a0 = i * 0.7854f + frame * 0.3927f, a1 = a0 + 0.45f;
        img.Line(16 + std::cos(a0) * 13, 16 + std::sin(a0) * 13, 16 + std::cos(a1) * 13, 16 + std::sin(a1) * 13, 1.5f,
                 glow);
    }
    const float size = std::array<float, 4>{5.0f, 9.0f, 12.0f, 8.0f}[static_cast<std::size_t>(frame % 4)];
    const float waist = size * 0.22f;
    img.Polygon({16, 16 - size, 16 + waist, 16 - waist, 16 + size, 16, 16 + waist, 16 + waist, 16, 16 + size,
                 16 - waist, 16 + waist, 16 - size, 16, 16 - waist, 16 - waist},
                glow);
    img.Disc(16, 16, waist + 1.0f, core);
    return img;
}

// The shield bubble: a pale translucent disc with a bright rim and a glint that moves round.
Image Shield(int frame) {
    Image img(32, 32);
    img.Ring(16, 16, 0.0f, 14.0f, {150, 220, 255, 60}, true);
    img.Ring(16, 16, 13.0f, 15.5f, {170, 235, 255, 200}, true);
    const float angle = -2.2f + frame * 1.6f;
    img.Disc(16 + std::cos(angle) * 11, 16 + std::sin(angle) * 11, 2.0f, {255, 255, 255, 220});
    return img;
}

// Pickup icons: a rounded badge (gold for gifts, purple for curses) with a glyph.
Image Badge(bool curse) {
    Image img(16, 16);
    const Rgba rim = curse ? Rgba{70, 30, 90, 255} : Rgba{150, 100, 20, 255};
    const Rgba face = curse ? Rgba{130, 70, 160, 255} : Rgba{60, 110, 200, 255};
    img.Fill(1, 0, 14, 16, rim);
    img.Fill(0, 1, 16, 14, rim);
    img.Fill(2, 1, 12, 14, face);
    img.Fill(1, 2, 14, 12, face);
    img.Fill(2, 2, 12, 1, Shade(face, 1.3f));
    return img;
}

void HeartGlyph(Image& img, float cx, float cy, float s, Rgba c) {
    img.Disc(cx - 2.0f * s, cy - 1.2f * s, 2.4f * s, c);
    img.Disc(cx + 2.0f * s, cy - 1.2f * s, 2.4f * s, c);
    img.Polygon({cx - 4.3f * s, cy - 0.6f * s, cx + 4.3f * s, cy - 0.6f * s, cx, cy + 4.5f * s}, c);
}

void BombGlyph(Image& img, float cx, float cy) {
    img.Disc(cx, cy, 3.8f, {30, 30, 34, 255});
    img.Disc(cx - 1.3f, cy - 1.3f, 1.0f, {120, 120, 130, 255});
    img.Line(cx + 2.0f, cy - 3.0f, cx + 3.5f, cy - 4.5f, 1.0f, {200, 150, 60, 255});
    img.Set(static_cast<int>(cx + 4), static_cast<int>(cy - 5), {255, 240, 120, 255});
}

void ArrowGlyph(Image& img, float y, Rgba c) {
    img.Line(2.5f, y, 11.0f, y, 1.4f, c);
    img.Polygon({10.0f, y - 3.0f, 14.0f, y + 0.5f, 10.0f, y + 3.5f}, c);
}

Image BoosterIcon(const std::string& kind) {
    const bool curse = kind == "Skull" || kind == "Slow" || kind == "Dizzy" || kind == "Exhausted";
    Image img = Badge(curse);
    const Rgba white{250, 250, 250, 255}, red{226, 50, 60, 255}, yellow{255, 214, 60, 255}, dark{40, 36, 44, 255};
    if (kind == "Fire") {
        img.Polygon({8, 2.5f, 12, 9, 4, 9}, {244, 120, 36, 255});
        img.Disc(8, 10, 4, {244, 120, 36, 255});
        img.Disc(8, 10.5f, 2.2f, yellow);
    } else if (kind == "Bomb") {
        BombGlyph(img, 7.5f, 9.0f);
    } else if (kind == "Skate") {
        img.Fill(5, 3, 4, 7, white);
        img.Fill(5, 8, 7, 3, white);
        img.Disc(6, 12.5f, 1.3f, dark);
        img.Disc(11, 12.5f, 1.3f, dark);
    } else if (kind == "Heart") {
        HeartGlyph(img, 8, 8, 1.0f, red);
    } else if (kind == "Shield") {
        img.Polygon({3, 3, 13, 3, 13, 8, 8, 13.5f, 3, 8}, {210, 214, 224, 255});
        img.Polygon({5, 5, 11, 5, 11, 8, 8, 11, 5, 8}, {80, 140, 220, 255});
    } else if (kind == "Clock") {
        img.Disc(8, 8, 5.5f, dark);
        img.Disc(8, 8, 4.5f, white);
        img.Line(8, 8, 8, 4.5f, 1.0f, dark);
        img.Line(8, 8, 10.5f, 9.5f, 1.0f, dark);
    } else if (kind == "Skull") {
        img.Disc(8, 7, 4.5f, white);
        img.Fill(6, 10, 5, 3, white);
        img.Disc(6.3f, 7, 1.2f, dark);
        img.Disc(9.7f, 7, 1.2f, dark);
        img.Fill(7, 12, 1, 1, dark);
        img.Fill(9, 12, 1, 1, dark);
    } else if (kind == "MegaSpeed") {
        for (float x : {3.5f, 8.0f}) {
            img.Line(x, 3.5f, x + 4.0f, 8.0f, 1.8f, yellow);
            img.Line(x + 4.0f, 8.0f, x, 12.5f, 1.8f, yellow);
        }
    } else if (kind == "Slow") {
        img.Fill(2, 11, 12, 2, {140, 200, 120, 255});  // a snail: body, then its shell
        img.Disc(8, 8, 4, {200, 150, 90, 255});
        img.Ring(8, 8, 1.2f, 2.2f, {120, 80, 40, 255});
        img.Line(12.5f, 11, 13.5f, 7.5f, 1.0f, {140, 200, 120, 255});
    } else if (kind == "Dizzy") {
        for (int i = 0; i < 22; ++i) {  // a spiral from the middle out
            const float t = i * 0.45f;
            img.Disc(8 + std::cos(t) * (0.3f + t * 0.55f), 8 + std::sin(t) * (0.3f + t * 0.55f), 0.7f, yellow);
        }
    } else if (kind == "Exhausted") {
        img.Line(3.5f, 7, 6.5f, 7, 1.0f, white);  // closed eyes
        img.Line(9.5f, 7, 12.5f, 7, 1.0f, white);
        img.Polygon({12, 2.5f, 14, 6, 10, 6}, {120, 200, 255, 255});  // a drop of sweat
        img.Disc(12, 6.5f, 2, {120, 200, 255, 255});
        img.Line(5.5f, 11.5f, 10.5f, 11.5f, 1.0f, white);
    } else if (kind == "Kick") {
        img.Fill(7, 3, 4, 6, {150, 90, 50, 255});
        img.Fill(7, 8, 7, 4, {150, 90, 50, 255});
        img.Fill(7, 11, 7, 1, dark);
        for (int y : {5, 8, 11}) img.Line(2, y, 4.5f, y, 1.0f, white);  // motion lines
    } else if (kind == "ThroughSoftBlock") {
        img.Fill(4, 3, 8, 10, {164, 66, 40, 255});
        img.Fill(4, 6, 8, 1, {150, 140, 128, 255});
        img.Fill(4, 9, 8, 1, {150, 140, 128, 255});
        ArrowGlyph(img, 8, white);
    } else if (kind == "ThroughBomb") {
        BombGlyph(img, 7.5f, 8.5f);
        ArrowGlyph(img, 8.5f, white);
    } else if (kind == "MegaHeart") {
        HeartGlyph(img, 8, 8.3f, 1.2f, red);
        img.Fill(7, 5, 2, 6, white);
        img.Fill(5, 7, 6, 2, white);
    } else if (kind == "Egg") {
        img.Ellipse(8, 8.5f, 4, 5.2f, {248, 240, 220, 255});
        img.Disc(6.5f, 7, 0.9f, {220, 150, 90, 255});
        img.Disc(9.5f, 10, 1.1f, {220, 150, 90, 255});
    } else if (kind == "Damage") {
        img.Line(4, 12, 11.5f, 4.5f, 1.8f, {220, 226, 236, 255});  // a sword
        img.Line(4.5f, 8.5f, 7.5f, 11.5f, 1.5f, yellow);
        img.Line(3, 13, 4.5f, 11.5f, 1.5f, {150, 90, 50, 255});
    } else if (kind == "UpgradePiece") {
        for (int i = 0; i < 8; ++i) {  // a cog: teeth, rim, hole
            const float a = i * 0.7854f;
            img.Disc(8 + std::cos(a) * 4.8f, 8 + std::sin(a) * 4.8f, 1.3f, {200, 204, 214, 255});
        }
        img.Disc(8, 8, 4.2f, {200, 204, 214, 255});
        img.Disc(8, 8, 1.6f, Shade({60, 110, 200, 255}, 1.0f));
    }
    return img;
}

const char* const BoosterKinds[] = {
    "Fire",   "Bomb",        "Skate",     "Heart", "Shield",           "Clock",       "Skull",     "MegaSpeed",
    "Slow",   "Dizzy",       "Exhausted", "Kick",  "ThroughSoftBlock", "ThroughBomb", "MegaHeart", "Egg",
    "Damage", "UpgradePiece"};

Image BombTile() {
    Image img(Tile, Tile);
    img.Disc(8, 9, 6, {30, 30, 34, 255});
    img.Disc(6, 7, 1.5f, {110, 110, 120, 255});
    img.Fill(8, 1, 2, 3, {200, 150, 60, 255});
    return img;
}

Image BoosterTile() {
    Image img(Tile, Tile);
    img.Fill(1, 1, 14, 14, {200, 150, 30, 255});
    img.Fill(2, 2, 12, 12, {250, 210, 70, 255});
    img.Fill(7, 4, 2, 8, {255, 255, 255, 255});
    img.Fill(4, 7, 8, 2, {255, 255, 255, 255});
    return img;
}

struct TankColour {
    const char* name;
    Rgba colour;
    int topLeft;     // tile id of the upper-left quarter in the sheet, -1 for none
    int bottomLeft;  // the anchor id
    TankStyle style;
    Rgba accent;
};

// Hero (spawn ids) and the five enemy kinds, with the ids their quarters carry on the sheet. The
// enemies' dress grows with their threat: plain grey, striped orange, slim fast pink, long-gunned
// red, heavy twin-gunned wine.
const TankColour TankColours[] = {
    {"green", {70, 150, 60, 255}, 200, 220, TankStyle::Stripe, {190, 230, 150, 255}},
    {"red", {190, 50, 44, 255}, 280, 300, TankStyle::Long, {250, 200, 80, 255}},
    {"grey", {128, 132, 140, 255}, 282, 302, TankStyle::Plain, {255, 255, 255, 255}},
    {"pink", {226, 120, 170, 255}, 284, 304, TankStyle::Slim, {255, 230, 240, 255}},
    {"orange", {226, 132, 40, 255}, 286, 306, TankStyle::Stripe, {90, 50, 20, 255}},
    {"wine", {120, 30, 60, 255}, 288, 308, TankStyle::Heavy, {230, 190, 90, 255}},
};

struct HeroLook {
    const char* skin;  // a hero skin's name
    Rgba colour;
    TankStyle style;
    Rgba accent;
};

// One look per hero skin; the first is the map's green hero start.
const HeroLook HeroLooks[] = {
    {"Zoro", {70, 150, 60, 255}, TankStyle::Stripe, {190, 230, 150, 255}},
    {"Helmer", {70, 110, 170, 255}, TankStyle::Dome, {210, 226, 250, 255}},
    {"Serena", {40, 150, 150, 255}, TankStyle::Stripe, {240, 250, 250, 255}},
    {"Artemis", {120, 80, 180, 255}, TankStyle::Long, {230, 210, 255, 255}},
    {"Louisa", {220, 180, 50, 255}, TankStyle::Dome, {255, 245, 200, 255}},
    {"Oriana", {230, 110, 90, 255}, TankStyle::Slim, {255, 225, 200, 255}},
    {"Barnaby", {130, 100, 60, 255}, TankStyle::Camo, {80, 110, 50, 255}},
};

void Put(Image& sheet, const Image& tile, int id) {
    sheet.Blit(tile, 0, 0, Tile, Tile, (id % SheetColumns) * Tile, (id / SheetColumns) * Tile);
}

// Copies a (w x h)-cell image onto the sheet with its top-left cell at the given id.
void PutBlock(Image& sheet, const Image& art, int topLeftId, int cellsWide, int cellsHigh) {
    for (int row = 0; row < cellsHigh; ++row)
        for (int col = 0; col < cellsWide; ++col) {
            const int id = topLeftId + row * SheetColumns + col;
            sheet.Blit(art, col * Tile, row * Tile, Tile, Tile, (id % SheetColumns) * Tile, (id / SheetColumns) * Tile);
        }
}

nlohmann::ordered_json Rect(const std::string& name, int x, int y, int w, int h) {
    return {{"name", name}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

bool WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& json, int indent = 1) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json.dump(indent) << '\n';
    return static_cast<bool>(out);
}

// The hero tank's skeleton over the units atlas: a skin per hero by the hero's name (gameplay),
// the same looks under the names the result dialogs' preview asks for, and the clips.
nlohmann::ordered_json HeroSkeleton() {
    struct PreviewName {
        const char* hero;
        const char* skin;
    };
    const PreviewName previewNames[] = {
        {"Artemis", "Skin Red"}, {"Barnaby", "Skin Blue Pink"}, {"Helmer", "Skin Ninja"}, {"Louisa", "Skin Pink"},
        {"Oriana", "Skin Cat"},  {"Serena", "Skin Green"},      {"Zoro", "Skin White"},
    };
    nlohmann::ordered_json skins = nlohmann::ordered_json::array();
    skins.push_back({{"name", "default"}, {"prefix", "tank_green_"}});
    for (const HeroLook& hero : HeroLooks)
        skins.push_back({{"name", hero.skin}, {"prefix", std::string("tank_hero_") + hero.skin + "_"}});
    for (const PreviewName& name : previewNames)
        skins.push_back({{"name", name.skin}, {"prefix", std::string("tank_hero_") + name.hero + "_"}});

    auto clip = [](const char* name, double duration, std::initializer_list<const char*> frames, int rotation) {
        nlohmann::ordered_json json = {{"name", name}, {"duration", duration}, {"frames", frames}};
        if (rotation != 0) json["rotation"] = rotation;
        return json;
    };
    nlohmann::ordered_json clips = nlohmann::ordered_json::array();
    clips.push_back(clip("Idle Ngang", 1.0, {"0"}, 90));
    clips.push_back(clip("Idle Doc", 1.0, {"0"}, 180));
    clips.push_back(clip("Move Ngang", 0.2, {"0", "1"}, 90));
    clips.push_back(clip("Move Doc", 0.2, {"0", "1"}, 180));
    clips.push_back(clip("Attack Ngang", 0.2, {"1", "0"}, 90));
    clips.push_back(clip("Attack Doc", 0.2, {"1", "0"}, 180));
    clips.push_back(clip("Die", 0.6, {"0", "1", "0"}, 180));
    // The preview's poses face up, unturned: treads running for a win, standing still for a loss.
    clips.push_back(clip("Win", 0.3, {"0", "1"}, 0));
    clips.push_back(clip("Lose", 1.0, {"0"}, 0));
    return {{"atlas", "../sprites/units.json"}, {"setup", "0"}, {"skins", skins}, {"clips", clips}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sprites ASSET_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(dir);

    Image sheet(SheetColumns * Tile, SheetRows * Tile);
    std::vector<int> ids;
    auto tile = [&](int id, auto draw) {
        Image t(Tile, Tile);
        draw(t);
        Put(sheet, t, id);
        ids.push_back(id);
    };

    // Background art: plain ground 0-5, grass 6-9, sand 10-13, ice 20-23, dirt 24-33.
    for (int id = 0; id <= 13; ++id)
        tile(id, [id](Image& t) {
            if (id <= 5)
                Ground(t, 0, 0, {84, 80, 70, 255}, id, 0.06f);
            else if (id <= 9)
                Grass(t, 0, 0, id);
            else
                Ground(t, 0, 0, {178, 156, 108, 255}, id, 0.08f);
        });
    for (int id = 20; id <= 33; ++id)
        tile(id, [id](Image& t) {
            if (id <= 23)
                Ice(t, 0, 0, id);
            else
                Ground(t, 0, 0, {110, 86, 60, 255}, id, 0.1f);
        });
    ids.push_back(19);  // Blank: transparent
    for (int id = 40; id <= 49; ++id) tile(id, [id](Image& t) { Brick(t, 0, 0, id - 40); });
    for (int id = 60; id <= 69; ++id) tile(id, [id](Image& t) { Brick(t, 0, 0, id - 60 + 3); });
    for (int id = 80; id <= 83; ++id) tile(id, [id](Image& t) { Steel(t, 0, 0, id); });
    for (int id = 100; id <= 103; ++id) tile(id, [id](Image& t) { Steel(t, 0, 0, id + 1); });
    for (int id = 130; id <= 139; ++id) tile(id, [id](Image& t) { Tree(t, 0, 0, id, false); });
    for (int id = 150; id <= 159; ++id) tile(id, [id](Image& t) { Tree(t, 0, 0, id, true); });
    tile(365, [](Image& t) { Water(t, 0, 0); });
    for (int phase = 1; phase <= 2; ++phase) tile(365 + phase, [phase](Image& t) { Water(t, 0, 0, phase); });
    Put(sheet, BombTile(), 310);
    ids.push_back(310);
    Put(sheet, BoosterTile(), 311);
    ids.push_back(311);

    const Image house = House();
    PutBlock(sheet, house, 120, 4, 4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) ids.push_back(120 + row * 20 + col);

    // Hero start and map-placed enemies: the tank's four quarters (upper pair, then the anchor row).
    for (const TankColour& tank : TankColours) {
        PutBlock(sheet, TankBody(tank.colour, 0, tank.style, tank.accent), tank.topLeft, 2, 2);
        for (int id : {tank.topLeft, tank.topLeft + 1, tank.bottomLeft, tank.bottomLeft + 1}) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());

    nlohmann::ordered_json tiles = {{"image", "tiles.png"},
                                    {"pixelsPerUnit", Tile},
                                    {"columns", SheetColumns},
                                    {"sprites", nlohmann::ordered_json::array()}};
    for (int id : ids)
        tiles["sprites"].push_back(
            Rect(std::to_string(id), (id % SheetColumns) * Tile, (id / SheetColumns) * Tile, Tile, Tile));

    // Free sprites on a grid of 32-pixel slots, 8 per row. The first sprites keep the places they
    // had on the older 4-slot-wide sheet: tanks in slots 0-11, the bullet in slot 12, the base
    // over the 2 x 2 slots at column 2, row 3. Everything after fills the free slots in order;
    // smaller sprites share a slot, packed left to right, top to bottom.
    constexpr int Slot = 32, UnitColumns = 8, UnitRows = 8;
    Image units(UnitColumns * Slot, UnitRows * Slot);
    nlohmann::ordered_json unitJson = {
        {"image", "units.png"}, {"pixelsPerUnit", Tile}, {"sprites", nlohmann::ordered_json::array()}};
    std::vector<bool> taken(UnitColumns * UnitRows, false);
    auto place = [&](const std::string& name, const Image& art, int x, int y) {
        units.Blit(art, 0, 0, art.Width(), art.Height(), x, y);
        unitJson["sprites"].push_back(Rect(name, x, y, art.Width(), art.Height()));
    };
    auto oldSlot = [&](int slot) {  // a slot of the 4-wide layout, as a pixel position
        const int col = slot % 4, row = slot / 4;
        taken[static_cast<std::size_t>(row * UnitColumns + col)] = true;
        return std::pair<int, int>{col * Slot, row * Slot};
    };
    int slot = 0;
    for (const TankColour& tank : TankColours)
        for (int frame = 0; frame < 2; ++frame, ++slot) {
            const auto [x, y] = oldSlot(slot);
            place(std::string("tank_") + tank.name + "_" + std::to_string(frame),
                  TankBody(tank.colour, frame, tank.style, tank.accent), x, y);
        }
    {
        const auto [x, y] = oldSlot(slot);
        place("bullet", Bullet(), x, y);
    }
    for (int s : {14, 15, 18, 19}) (void)oldSlot(s);  // the base's four slots
    place("base", house, 2 * Slot, 3 * Slot);

    int nextFree = 0;
    auto freeSlot = [&]() -> std::pair<int, int> {
        while (nextFree < UnitColumns * UnitRows && taken[static_cast<std::size_t>(nextFree)]) ++nextFree;
        if (nextFree >= UnitColumns * UnitRows) {
            std::fprintf(stderr, "gen_sprites: units.png is full\n");
            std::exit(1);
        }
        taken[static_cast<std::size_t>(nextFree)] = true;
        return {(nextFree % UnitColumns) * Slot, (nextFree / UnitColumns) * Slot};
    };
    // Sprites smaller than a slot: size-by-size cells inside the current shared slot.
    int smallSize = 0, smallIndex = 0;
    std::pair<int, int> smallSlot;
    auto placeSmall = [&](const std::string& name, const Image& art) {
        const int size = art.Width();
        const int perRow = Slot / size;
        if (size != smallSize || smallIndex >= perRow * perRow) {
            smallSize = size, smallIndex = 0, smallSlot = freeSlot();
        }
        place(name, art, smallSlot.first + (smallIndex % perRow) * size,
              smallSlot.second + (smallIndex / perRow) * size);
        ++smallIndex;
    };

    for (const HeroLook& hero : HeroLooks)
        for (int frame = 0; frame < 2; ++frame) {
            const auto [x, y] = freeSlot();
            place(std::string("tank_hero_") + hero.skin + "_" + std::to_string(frame),
                  TankBody(hero.colour, frame, hero.style, hero.accent), x, y);
        }
    for (int frame = 0; frame < 6; ++frame) {
        const auto [x, y] = freeSlot();
        place("explosion_" + std::to_string(frame), Explosion(frame), x, y);
    }
    for (int frame = 0; frame < 4; ++frame) {
        const auto [x, y] = freeSlot();
        place("spawn_" + std::to_string(frame), Spawn(frame), x, y);
    }
    for (int frame = 0; frame < 2; ++frame) {
        const auto [x, y] = freeSlot();
        place("shield_" + std::to_string(frame), Shield(frame), x, y);
    }
    for (int frame = 0; frame < 4; ++frame) placeSmall("hit_" + std::to_string(frame), Hit(frame));
    for (const char* kind : BoosterKinds) placeSmall(std::string("booster_") + kind, BoosterIcon(kind));
    for (const BulletLook& bullet : BulletLooks)
        placeSmall(std::string("bullet_") + bullet.skin, SkinnedBullet(bullet));

    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "gen_sprites: SDL_image cannot write PNG: %s\n", IMG_GetError());
        return 1;
    }
    bool ok = sheet.SavePng(dir / "tiles.png") && WriteJson(dir / "tiles.json", tiles);
    ok = ok && units.SavePng(dir / "units.png") && WriteJson(dir / "units.json", unitJson);
    const std::filesystem::path skeletons = std::filesystem::path(argv[1]) / "skeletons";
    std::filesystem::create_directories(skeletons);
    ok = ok && WriteJson(skeletons / "hero_tank.json", HeroSkeleton(), 2);
    if (!ok) {
        std::fprintf(stderr, "gen_sprites: cannot write into %s: %s\n", dir.string().c_str(), SDL_GetError());
        return 1;
    }
    std::printf("gen_sprites: wrote %zu tiles and %zu unit sprites into %s\n", ids.size(), unitJson["sprites"].size(),
                dir.string().c_str());
    return 0;
}
