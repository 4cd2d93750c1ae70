// Draws the game's placeholder pixel art procedurally and writes it as PNG atlases with their
// JSON rect lists under assets/sprites/. The art is original; a designer can replace any file.
//
//   gen_sprites ASSET_DIR
//
// tiles.png is a tile sheet of 16-pixel cells, 20 per row, where the cell of tile id N sits at
// column N % 20, row N / 20, so level maps can use it as their tileset with tile id = TileType.
// units.png holds the free sprites: tank bodies per colour with two tread frames, the bullet.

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

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba Clear{0, 0, 0, 0};

Rgba Shade(Rgba c, float f)
{
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Deterministic per-pixel noise in [0, 1), so regenerating gives the same files.
float Noise(int x, int y, int seed)
{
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
    void Set(int x, int y, Rgba c)
    {
        if (x >= 0 && y >= 0 && x < _width && y < _height) _pixels[static_cast<std::size_t>(y * _width + x)] = c;
    }
    Rgba Get(int x, int y) const { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    void Fill(int x0, int y0, int w, int h, Rgba c)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Set(x, y, c);
    }
    void Disc(float cx, float cy, float r, Rgba c)
    {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) Set(x, y, c);
    }
    void Blit(const Image& from, int sx, int sy, int w, int h, int dx, int dy)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(dx + x, dy + y, from.Get(sx + x, sy + y));
    }

    bool SavePng(const std::filesystem::path& path) const
    {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(_pixels.size() * 4);
        for (const Rgba& p : _pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), _width, _height, 32, _width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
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

void Ground(Image& img, int ox, int oy, Rgba base, int seed, float speckle)
{
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            const float n = Noise(x, y, seed);
            Rgba c = Shade(base, 0.92f + 0.16f * n);
            if (n > 1.0f - speckle) c = Shade(base, 0.75f);
            img.Set(ox + x, oy + y, c);
        }
}

void Grass(Image& img, int ox, int oy, int seed)
{
    Ground(img, ox, oy, {62, 92, 48, 255}, seed, 0.0f);
    for (int i = 0; i < 14; ++i) {
        const int x = static_cast<int>(Noise(i, 1, seed) * Tile);
        const int y = 2 + static_cast<int>(Noise(i, 2, seed) * (Tile - 3));
        img.Set(ox + x, oy + y, {98, 140, 62, 255});
        img.Set(ox + x, oy + y - 1, {120, 164, 76, 255});
    }
}

void Ice(Image& img, int ox, int oy, int seed)
{
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            Rgba c{176, 214, 232, 255};
            if ((x + y + seed) % 7 == 0) c = {214, 238, 248, 255};  // glints along the diagonal
            if (Noise(x, y, seed) > 0.95f) c = {150, 190, 214, 255};
            img.Set(ox + x, oy + y, c);
        }
}

void Brick(Image& img, int ox, int oy, int variant)
{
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

void Steel(Image& img, int ox, int oy, int variant)
{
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

void Water(Image& img, int ox, int oy)
{
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            Rgba c{40, 92, 176, 255};
            const float wave = std::sin((x + y * 0.5f) * 0.8f) + std::sin(y * 1.7f);
            if (wave > 1.4f) c = {120, 170, 230, 255};
            else if (wave < -1.2f) c = {30, 70, 140, 255};
            img.Set(ox + x, oy + y, c);
        }
}

void Tree(Image& img, int ox, int oy, int seed, bool bush)
{
    const Rgba dark{28, 84, 36, 255}, mid{44, 120, 48, 255}, light{90, 164, 70, 255};
    const float r = bush ? 6.0f : 7.5f;
    img.Disc(ox + 8.0f, oy + 8.0f, r, dark);
    img.Disc(ox + 7.0f, oy + 7.0f, r - 1.5f, mid);
    for (int i = 0; i < 6; ++i)
        img.Disc(ox + 4.0f + Noise(i, 3, seed) * 8.0f, oy + 3.0f + Noise(i, 5, seed) * 8.0f, 1.2f, light);
}

// The base: a 64-pixel bunker with a star, cut into the 4 x 4 house ids (top row 120-123,
// bottom row 180-183; the anchor 180 is the lower-left cell).
Image House()
{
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

// A tank body 32 pixels square facing up (the barrel points to the top of the image).
Image TankBody(Rgba colour, int frame)
{
    Image img(32, 32);
    const Rgba tread{46, 46, 50, 255}, treadLight{96, 96, 104, 255};
    for (int side : {2, 24}) {
        img.Fill(side, 4, 6, 26, tread);
        for (int y = 4 + frame * 2; y < 30; y += 4) img.Fill(side, y, 6, 1, treadLight);
    }
    img.Fill(8, 7, 16, 20, colour);
    img.Fill(8, 7, 16, 2, Shade(colour, 1.25f));
    img.Fill(8, 25, 16, 2, Shade(colour, 0.7f));
    img.Disc(16, 17, 6, Shade(colour, 0.8f));
    img.Disc(15.5f, 16.5f, 4.5f, Shade(colour, 1.1f));
    img.Fill(15, 1, 2, 13, Shade(colour, 0.6f));
    img.Fill(14, 0, 4, 2, Shade(colour, 0.5f));
    return img;
}

Image Bullet()
{
    Image img(8, 8);
    img.Disc(4, 4, 2.6f, {250, 230, 120, 255});
    img.Disc(4, 3.5f, 1.4f, {255, 255, 230, 255});
    return img;
}

Image BombTile()
{
    Image img(Tile, Tile);
    img.Disc(8, 9, 6, {30, 30, 34, 255});
    img.Disc(6, 7, 1.5f, {110, 110, 120, 255});
    img.Fill(8, 1, 2, 3, {200, 150, 60, 255});
    return img;
}

Image BoosterTile()
{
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
};

// Hero (spawn ids) and the five enemy kinds, with the ids their quarters carry on the sheet.
const TankColour TankColours[] = {
    {"green", {70, 150, 60, 255}, 200, 220},  {"red", {190, 50, 44, 255}, 280, 300},
    {"grey", {128, 132, 140, 255}, 282, 302}, {"pink", {226, 120, 170, 255}, 284, 304},
    {"orange", {226, 132, 40, 255}, 286, 306}, {"wine", {120, 30, 60, 255}, 288, 308},
};

void Put(Image& sheet, const Image& tile, int id)
{
    sheet.Blit(tile, 0, 0, Tile, Tile, (id % SheetColumns) * Tile, (id / SheetColumns) * Tile);
}

// Copies a (w x h)-cell image onto the sheet with its top-left cell at the given id.
void PutBlock(Image& sheet, const Image& art, int topLeftId, int cellsWide, int cellsHigh)
{
    for (int row = 0; row < cellsHigh; ++row)
        for (int col = 0; col < cellsWide; ++col) {
            const int id = topLeftId + row * SheetColumns + col;
            sheet.Blit(art, col * Tile, row * Tile, Tile, Tile, (id % SheetColumns) * Tile, (id / SheetColumns) * Tile);
        }
}

nlohmann::ordered_json Rect(const std::string& name, int x, int y, int w, int h)
{
    return {{"name", name}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

bool WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& json)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json.dump(1) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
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
            if (id <= 5) Ground(t, 0, 0, {84, 80, 70, 255}, id, 0.06f);
            else if (id <= 9) Grass(t, 0, 0, id);
            else Ground(t, 0, 0, {178, 156, 108, 255}, id, 0.08f);
        });
    for (int id = 20; id <= 33; ++id)
        tile(id, [id](Image& t) {
            if (id <= 23) Ice(t, 0, 0, id);
            else Ground(t, 0, 0, {110, 86, 60, 255}, id, 0.1f);
        });
    ids.push_back(19);  // Blank: transparent
    for (int id = 40; id <= 49; ++id) tile(id, [id](Image& t) { Brick(t, 0, 0, id - 40); });
    for (int id = 60; id <= 69; ++id) tile(id, [id](Image& t) { Brick(t, 0, 0, id - 60 + 3); });
    for (int id = 80; id <= 83; ++id) tile(id, [id](Image& t) { Steel(t, 0, 0, id); });
    for (int id = 100; id <= 103; ++id) tile(id, [id](Image& t) { Steel(t, 0, 0, id + 1); });
    for (int id = 130; id <= 139; ++id) tile(id, [id](Image& t) { Tree(t, 0, 0, id, false); });
    for (int id = 150; id <= 159; ++id) tile(id, [id](Image& t) { Tree(t, 0, 0, id, true); });
    tile(365, [](Image& t) { Water(t, 0, 0); });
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
        PutBlock(sheet, TankBody(tank.colour, 0), tank.topLeft, 2, 2);
        for (int id : {tank.topLeft, tank.topLeft + 1, tank.bottomLeft, tank.bottomLeft + 1}) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());

    nlohmann::ordered_json tiles = {{"image", "tiles.png"}, {"pixelsPerUnit", Tile}, {"columns", SheetColumns},
                                    {"sprites", nlohmann::ordered_json::array()}};
    for (int id : ids)
        tiles["sprites"].push_back(Rect(std::to_string(id), (id % SheetColumns) * Tile, (id / SheetColumns) * Tile, Tile, Tile));

    // Free sprites: tank bodies in two tread frames per colour, the bullet, the base whole.
    const int unitColumns = 4;
    Image units(unitColumns * 32, 5 * 32);
    nlohmann::ordered_json unitJson = {{"image", "units.png"}, {"pixelsPerUnit", Tile},
                                       {"sprites", nlohmann::ordered_json::array()}};
    int slot = 0;
    for (const TankColour& tank : TankColours)
        for (int frame = 0; frame < 2; ++frame, ++slot) {
            const int x = (slot % unitColumns) * 32, y = (slot / unitColumns) * 32;
            units.Blit(TankBody(tank.colour, frame), 0, 0, 32, 32, x, y);
            unitJson["sprites"].push_back(Rect(std::string("tank_") + tank.name + "_" + std::to_string(frame), x, y, 32, 32));
        }
    {
        const int x = (slot % unitColumns) * 32, y = (slot / unitColumns) * 32;
        units.Blit(Bullet(), 0, 0, 8, 8, x, y);
        unitJson["sprites"].push_back(Rect("bullet", x, y, 8, 8));
        ++slot;
    }
    {
        const int x = 2 * 32, y = 3 * 32;  // the base spans two free slots' width and height
        units.Blit(house, 0, 0, 64, 64, x, y);
        unitJson["sprites"].push_back(Rect("base", x, y, 64, 64));
    }

    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "gen_sprites: SDL_image cannot write PNG: %s\n", IMG_GetError());
        return 1;
    }
    bool ok = sheet.SavePng(dir / "tiles.png") && WriteJson(dir / "tiles.json", tiles);
    ok = ok && units.SavePng(dir / "units.png") && WriteJson(dir / "units.json", unitJson);
    if (!ok) {
        std::fprintf(stderr, "gen_sprites: cannot write into %s: %s\n", dir.string().c_str(), SDL_GetError());
        return 1;
    }
    std::printf("gen_sprites: wrote %zu tiles and %zu unit sprites into %s\n", ids.size(), unitJson["sprites"].size(),
                dir.string().c_str());
    return 0;
}
