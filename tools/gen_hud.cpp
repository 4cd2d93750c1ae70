// Draws the icons of the HUD, the dialogs and the shop procedurally and writes them as
// assets/sprites/hud.png with its JSON rect list hud.json. Every icon is 64 x 64, built from
// signed-distance shapes sampled 4 x 4 per pixel; the art is original and the output is the
// same on every run.
//
//   gen_hud ASSET_DIR

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a list of named 64 x 64 icons in memory and packs them into one sheet. Draw() composes
// each icon from shape functions that return a signed distance, and Icon::Fill samples such a
// function, turns the hits into coverage and blends a colour over the pixels already there. The
// order of the paint calls therefore decides what covers what. main() gives each icon a cell by
// its place in the list, so inserting an icon moves the ones after it in both the PNG and the
// JSON.
constexpr int Size = 64;
constexpr float Pi = 3.14159265f;

// Straight, not premultiplied, colour in the range 0 to 1; the default is fully transparent, which
// is how an icon starts.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Takes 0xRRGGBB with the alpha apart: 0xf2c23a gives r = 242 / 255, about 0.95, g = 194 / 255 and
// b = 58 / 255.
Rgba Hex(std::uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

// A shape: negative inside, in pixels; y grows downwards.
using Sdf = std::function<float(P)>;

// Like the other shape makers it captures by value, so the returned function owns its parameters
// and can outlive the call.
Sdf Circle(P c, float r) {
    return [=](P p) { return Len(p - c) - r; };
}
// half is the half extent including the rounding, so a larger round cuts the corners without
// growing the box.
Sdf Box(P c, P half, float round = 0.0f) {
    return [=](P p) {
        const float dx = std::fabs(p.x - c.x) - half.x + round, dy = std::fabs(p.y - c.y) - half.y + round;
        // The first term is the distance outside the inset box, the second the depth inside it.
        // With half {20, 12} and round 4, a point 20 to the right of the centre has dx = 4 and dy
        // = -8, giving 4 + 0 - 4 = 0, exactly on the edge.
        return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
    };
}
// width is the full thickness and the ends are round. a and b must differ, because the projection
// divides by their squared distance.
Sdf Segment(P a, P b, float width) {
    return [=](P p) {
        const P pa = p - a, ba = b - a;
        // h is how far along the segment the nearest point lies; the clamp holds it at an end for
        // points beyond that end.
        const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - width * 0.5f;
    };
}
// A convex polygon, points clockwise on screen.
Sdf Polygon(std::vector<P> points) {
    // Consecutive points must differ, since each edge is divided by its length. With the points in
    // the reverse order no position comes out negative, so a plain Fill would paint nothing.
    return [=](P p) {
        float outside = -1e9f;
        float edge = 1e9f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const P a = points[i], b = points[(i + 1) % points.size()];
            const P e = b - a;
            const float l = Len(e);
            // Signed distance to the edge's line. For a top edge running right from (0, 0) to (10,
            // 0), a point at y = 3 gives -3, which is inside.
            const float side = ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / l;  // > 0 outside
            outside = std::max(outside, side);
            edge = std::min(edge, Len(p - a));
        }
        // The largest edge distance decides: one positive value is enough to be outside. Past a
        // corner this is less than the true distance, so an outline grown from a polygon keeps
        // pointed corners.
        return outside;
    };
}
// r is the radius of the band's middle: r = 28 with width 3 covers 26.5 to 29.5.
Sdf Ring(P c, float r, float width) {
    return [=](P p) { return std::fabs(Len(p - c) - r) - width * 0.5f; };
}
// An arc of a ring from angle a0 to a1 (radians, 0 = right, clockwise on screen).
Sdf Arc(P c, float r, float width, float a0, float a1) {
    return [=](P p) {
        // atan2 returns -Pi to Pi; the loop lifts the angle to a0 or above, so one comparison with
        // a1 suffices. For an arc from -0.35 Pi to 1.45 Pi, straight up (-0.5 Pi) becomes 1.5 Pi
        // and falls in the gap.
        float angle = std::atan2(p.y - c.y, p.x - c.x);
        while (angle < a0) angle += 2 * Pi;
        if (angle <= a1) return std::fabs(Len(p - c) - r) - width * 0.5f;
        const P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
        const P e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
        // Beyond the arc's angles the nearer end point counts, which gives the arc round caps.
        return std::min(Len(p - e0), Len(p - e1)) - width * 0.5f;
    };
}
// The smaller distance wins, so a point inside either shape is inside the union.
Sdf Union(Sdf a, Sdf b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
// Negating b turns its inside into outside, and the maximum keeps only what is in a and not in b.
Sdf Cut(Sdf a, Sdf b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}
// A star is concave, so the largest-edge-distance test of Polygon doesn't work here; the sign and
// the distance are found separately.
Sdf Star(P c, float outer, float inner) {
    return [=](P p) {
        // Inside test by the star's outline as a polygon of ten points; distance from its edges.
        std::vector<P> pts;
        for (int i = 0; i < 10; ++i) {
            // Starts at -Pi / 2, straight up because y grows downwards, and steps 36 degrees,
            // alternating tip and notch.
            const float a = -Pi / 2 + i * Pi / 5;
            const float r = i % 2 == 0 ? outer : inner;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        bool inside = false;
        float d = 1e9f;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const P a = pts[i], b = pts[j];
            // Even-odd test with a ray to the right. Comparing both ends with the same strict test
            // counts a shared corner once and skips horizontal edges, so the division by b.y - a.y
            // never meets zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            const P pa = p - a, ba = b - a;
            const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
            d = std::min(d, Len({pa.x - ba.x * h, pa.y - ba.y * h}));
        }
        return inside ? -d : d;
    };
}

// Pixels are stored row by row at y * Size + x, the same index main() reads. Shapes may reach past
// the icon; the part outside is simply not sampled.
struct Icon {
    std::vector<Rgba> pixels = std::vector<Rgba>(Size * Size);

    // Paints the shape over what is there, with a colour that may vary over the icon.
    void Fill(const Sdf& shape, const std::function<Rgba(P)>& colour) {
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                int hits = 0;
                // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes, so a
                // Fill evaluates its shape 65536 times.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (shape({x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f}) < 0.0f) ++hits;
                // Needed as well as quick: with no coverage over a transparent pixel, out would be
                // 0 and the divisions below would fail. For the same reason a colour's alpha must
                // be above 0.
                if (hits == 0) continue;
                Rgba c = colour({x + 0.5f, y + 0.5f});
                // Coverage scales the alpha: 8 hits of 16 with alpha 0.9 give 0.45.
                const float a = c.a * hits / 16.0f;
                Rgba& d = pixels[static_cast<std::size_t>(y * Size + x)];
                // Source-over blending for straight alpha. An a of 0.45 over an opaque pixel keeps
                // out at 1, while over an empty pixel out is 0.45 and the colour is c unchanged.
                const float out = a + d.a * (1 - a);
                d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
                d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
                d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
                d.a = out;
            }
    }
    void Fill(const Sdf& shape, Rgba colour) {
        Fill(shape, [colour](P) { return colour; });
    }
    // A dark outline under the shape, so icons read on any background.
    void Outlined(const Sdf& shape, const std::function<Rgba(P)>& colour, float outline = 2.5f) {
        // Subtracting from a distance grows the shape by that many pixels. It is painted first, so
        // the body then covers all but the rim.
        Fill([shape, outline](P p) { return shape(p) - outline; }, Hex(0x1a1c24, 0.9f));
        Fill(shape, colour);
    }
    void Outlined(const Sdf& shape, Rgba colour, float outline = 2.5f) {
        Outlined(
            shape, [colour](P) { return colour; }, outline);
    }
    // A vertical light-to-dark gradient of the colour.
    static std::function<Rgba(P)> Shaded(Rgba c) {
        return [c](P p) {
            // The factor follows the height in the icon, not in the shape: 1.2 at the top, 1.0 at
            // y = 32, 0.8 at the bottom. The results are capped at 1, so pale colours flatten near
            // the top.
            const float f = 1.2f - 0.4f * p.y / Size;
            return Rgba{std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
        };
    }
};

const Rgba Gold = Hex(0xf2c23a), GoldDark = Hex(0xb07a18), White = Hex(0xf4f2ea), Red = Hex(0xe0483c),
           Blue = Hex(0x4aa0f0), Dark = Hex(0x2a2d36), Green = Hex(0x5cc45a), Orange = Hex(0xf08a24);

void Coin(Icon& icon, P c, float r) {
    icon.Fill(Circle(c, r + 2.5f), Hex(0x1a1c24, 0.9f));
    icon.Fill(Circle(c, r), GoldDark);
    // The face is 3 pixels smaller and shifted up and left by less than that, so it stays within
    // the coin and leaves the rim thicker at the lower right.
    icon.Fill(Circle({c.x - 1.0f, c.y - 1.5f}, r - 3.0f), Icon::Shaded(Gold));
    icon.Fill(Ring({c.x - 1.0f, c.y - 1.5f}, r * 0.55f, 2.0f), GoldDark);
}

// s is half the gem's width; the top lies 0.8 s above c and the tip s below it, so c isn't the
// middle of its height.
void Gem(Icon& icon, P c, float s) {
    const std::vector<P> outline = {{c.x - s, c.y - s * 0.35f},
                                    {c.x - s * 0.55f, c.y - s * 0.8f},
                                    {c.x + s * 0.55f, c.y - s * 0.8f},
                                    {c.x + s, c.y - s * 0.35f},
                                    {c.x, c.y + s}};
    icon.Outlined(Polygon(outline), Icon::Shaded(Blue));
    icon.Fill(Polygon({{c.x - s * 0.55f, c.y - s * 0.8f},
                       {c.x + s * 0.55f, c.y - s * 0.8f},
                       {c.x + s * 0.3f, c.y - s * 0.35f},
                       {c.x - s * 0.3f, c.y - s * 0.35f}}),
              Hex(0xb8e4ff));
    icon.Fill(Polygon({{c.x - s * 0.3f, c.y - s * 0.35f}, {c.x + s * 0.3f, c.y - s * 0.35f}, {c.x, c.y + s * 0.9f}}),
              Hex(0x7cc4ff));
}

void Bomb(Icon& icon, P c, float r) {
    icon.Outlined(Circle(c, r), Icon::Shaded(Hex(0x40444e)));
    icon.Fill(Circle({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.22f), Hex(0x9098a8));
    // The cap and the spark have fixed sizes while their positions scale with r, so they look
    // larger on a smaller bomb.
    icon.Outlined(Box({c.x + r * 0.55f, c.y - r * 0.8f}, {5, 4}, 1), Hex(0x606470), 1.5f);
    icon.Fill(Segment({c.x + r * 0.6f, c.y - r * 0.95f}, {c.x + r * 0.95f, c.y - r * 1.25f}, 3.0f), Hex(0xc8b080));
    icon.Fill(Star({c.x + r * 1.0f, c.y - r * 1.3f}, 7.0f, 3.0f), Orange);
}

// from and to must differ, as the direction is divided by its length. The head reaches 6 pixels
// past to: an arrow ending at x = 50 has its tip at 56.
void Arrow(Icon& icon, P from, P to, Rgba colour) {
    icon.Outlined(Segment(from, to, 5.0f), colour, 1.5f);
    const P d{to.x - from.x, to.y - from.y};
    const float l = Len(d);
    // n is u turned a quarter clockwise on screen, which puts the head's points in the order
    // Polygon needs.
    const P u{d.x / l, d.y / l}, n{-u.y, u.x};
    icon.Outlined(Polygon({{to.x + u.x * 6, to.y + u.y * 6},
                           {to.x - u.x * 6 + n.x * 8, to.y - u.y * 6 + n.y * 8},
                           {to.x - u.x * 6 - n.x * 8, to.y - u.y * 6 - n.y * 8}}),
                  colour, 1.5f);
}

std::vector<std::pair<std::string, Icon>> Draw() {
    std::vector<std::pair<std::string, Icon>> icons;
    // Runs draw at once on a fresh transparent icon, so the lambdas below can capture Draw()'s
    // locals by reference.
    auto add = [&icons](std::string name, const std::function<void(Icon&)>& draw) {
        Icon icon;
        draw(icon);
        icons.emplace_back(std::move(name), std::move(icon));
    };
    const P mid{32, 32};
    add("coin", [&](Icon& i) { Coin(i, mid, 24); });
    add("gem", [&](Icon& i) { Gem(i, {32, 30}, 25); });
    const Sdf heart = Union(Union(Circle({22, 24}, 12), Circle({42, 24}, 12)), Polygon({{11, 29}, {53, 29}, {32, 54}}));
    add("heart", [&](Icon& i) {
        i.Outlined(heart, Icon::Shaded(Red));
        i.Fill(Circle({21, 21}, 4), Hex(0xffb0a8));
    });
    // Kept outside the lambda because ctrl_shield uses the same outline without the inner
    // markings.
    const Sdf shield = Union(Box({32, 22}, {20, 12}, 4), Polygon({{12, 26}, {52, 26}, {32, 56}}));
    add("shield", [&](Icon& i) {
        i.Outlined(shield, Icon::Shaded(Hex(0x5a8ad8)));
        // The cut leaves a gap from x = 30 to 34, which the 4-pixel bar on the next line fills.
        i.Fill(Cut(Box({32, 22}, {14, 7}, 2), Box({32, 22}, {2, 7})), Hex(0xb8d0f4));
        i.Fill(Segment({32, 14}, {32, 46}, 4), Hex(0xd8e6fa));
    });
    add("bomb", [&](Icon& i) { Bomb(i, {30, 36}, 19); });
    const Sdf flame = Union(Circle({32, 42}, 16), Polygon({{17, 38}, {36, 4}, {47, 38}}));
    add("fire", [&](Icon& i) {
        i.Outlined(flame, Icon::Shaded(Orange));
        i.Fill(Union(Circle({32, 46}, 9), Polygon({{23, 44}, {34, 22}, {41, 44}})), Hex(0xffd84a));
    });
    add("bomb_pass", [&](Icon& i) {
        Bomb(i, {26, 38}, 15);
        Arrow(i, {12, 20}, {50, 20}, Green);
    });
    add("block_pass", [&](Icon& i) {
        i.Outlined(Box({26, 38}, {16, 14}, 2), Icon::Shaded(Hex(0xb86a3c)));
        i.Fill(Box({26, 38}, {16, 1}), Hex(0x6e3a1c));
        i.Fill(Box({20, 31}, {1, 7}), Hex(0x6e3a1c));
        i.Fill(Box({32, 45}, {1, 7}), Hex(0x6e3a1c));
        Arrow(i, {12, 14}, {52, 14}, Green);
    });
    add("clock", [&](Icon& i) {
        i.Outlined(Circle(mid, 24), Icon::Shaded(White));
        i.Fill(Ring(mid, 21, 2.5f), Hex(0x707684));
        i.Fill(Segment(mid, {32, 16}, 4), Dark);
        i.Fill(Segment(mid, {43, 38}, 4), Dark);
        // Painted last to hide the joint of the two hands.
        i.Fill(Circle(mid, 3.5f), Red);
    });
    add("star", [&](Icon& i) { i.Outlined(Star({32, 34}, 27, 12), Icon::Shaded(Gold)); });
    add("marker", [&](Icon& i) { i.Outlined(Polygon({{10, 8}, {54, 8}, {32, 50}}), Icon::Shaded(White)); });
    add("skull", [&](Icon& i) {
        const Sdf head = Union(Circle({32, 28}, 20), Box({32, 46}, {11, 9}, 3));
        i.Outlined(head, Icon::Shaded(White));
        i.Fill(Circle({24, 29}, 6), Dark);
        i.Fill(Circle({40, 29}, 6), Dark);
        i.Fill(Polygon({{32, 36}, {36, 43}, {28, 43}}), Dark);
        for (float x : {26.0f, 32.0f, 38.0f}) i.Fill(Box({x, 52}, {1, 4}), Dark);
    });
    add("ad", [&](Icon& i) {
        i.Outlined(Box(mid, {26, 18}, 6), Icon::Shaded(Hex(0xf6f0dc)));
        i.Fill(Polygon({{26, 21}, {42, 32}, {26, 43}}), Hex(0x3c9a3c));
    });
    add("cart", [&](Icon& i) {
        i.Outlined(Polygon({{12, 18}, {54, 18}, {48, 40}, {18, 40}}), Icon::Shaded(White));
        i.Outlined(Segment({4, 10}, {14, 12}, 4), White, 1.5f);
        i.Fill(Box({34, 29}, {12, 1}), Hex(0x8088a0));
        i.Outlined(Circle({22, 50}, 5), White, 1.5f);
        i.Outlined(Circle({44, 50}, 5), White, 1.5f);
    });
    add("play", [&](Icon& i) { i.Outlined(Polygon({{18, 10}, {52, 32}, {18, 54}}), Icon::Shaded(White)); });
    add("pause", [&](Icon& i) {
        i.Outlined(Box({22, 32}, {7, 22}, 2), Icon::Shaded(White));
        i.Outlined(Box({42, 32}, {7, 22}, 2), Icon::Shaded(White));
    });
    add("replay", [&](Icon& i) {
        // Sweeps 324 degrees clockwise and leaves a gap just right of the top; the arrowhead then
        // covers the arc's start.
        i.Outlined(Arc(mid, 19, 7, -Pi * 0.35f, Pi * 1.45f), White, 2.0f);
        i.Outlined(Polygon({{38, 4}, {54, 14}, {38, 24}}), White, 2.0f);
    });
    add("home", [&](Icon& i) {
        i.Outlined(Union(Polygon({{6, 32}, {32, 8}, {58, 32}}), Box({32, 42}, {18, 14})), Icon::Shaded(White));
        i.Fill(Box({32, 48}, {6, 9}, 1), Hex(0x8a5a34));
    });
    add("close", [&](Icon& i) {
        i.Outlined(Union(Segment({16, 16}, {48, 48}, 8), Segment({48, 16}, {16, 48}, 8)), White, 2.0f);
    });
    add("question", [&](Icon& i) {
        // Three quarters of a circle from the left over the top, ending at (32, 33), where the
        // stem begins.
        i.Outlined(Union(Arc({32, 22}, 11, 7, -Pi, Pi * 0.5f), Segment({32, 33}, {32, 40}, 7)), White, 2.0f);
        i.Outlined(Circle({32, 52}, 4.5f), White, 2.0f);
    });
    // Shared by the on and off icons so that both show the same speaker in the same place; the
    // note below is shared likewise.
    const Sdf speaker = Union(Box({16, 32}, {7, 8}, 1), Polygon({{16, 24}, {32, 10}, {32, 54}, {16, 40}}));
    add("sound_on", [&](Icon& i) {
        i.Outlined(speaker, Icon::Shaded(White));
        i.Outlined(Arc({32, 32}, 10, 4, -Pi * 0.3f, Pi * 0.3f), White, 1.5f);
        i.Outlined(Arc({32, 32}, 19, 4, -Pi * 0.3f, Pi * 0.3f), White, 1.5f);
    });
    add("sound_off", [&](Icon& i) {
        i.Outlined(speaker, Icon::Shaded(Hex(0xb0b4bc)));
        i.Outlined(Union(Segment({40, 24}, {56, 40}, 5), Segment({56, 24}, {40, 40}, 5)), Red, 1.5f);
    });
    const Sdf note = Union(
        Union(Circle({20, 48}, 8), Circle({44, 42}, 8)),
        Union(Union(Box({27, 30}, {2, 18}), Box({51, 24}, {2, 18})), Polygon({{25, 10}, {53, 4}, {53, 12}, {25, 18}})));
    add("music_on", [&](Icon& i) { i.Outlined(note, Icon::Shaded(White)); });
    add("music_off", [&](Icon& i) {
        i.Outlined(note, Icon::Shaded(Hex(0xb0b4bc)));
        i.Outlined(Segment({8, 8}, {56, 56}, 5), Red, 1.5f);
    });
    add("plus", [&](Icon& i) { i.Outlined(Union(Box(mid, {20, 6}, 2), Box(mid, {6, 20}, 2)), White, 2.0f); });
    for (int n = 1; n <= 5; ++n)
        add("coins_" + std::to_string(n), [n](Icon& i) {
            // A pile that grows with the pack: up to five coins, back ones first.
            const P spots[] = {{32, 38}, {20, 44}, {44, 44}, {26, 26}, {40, 26}};
            // Counts down so that spots[0] is painted last, in front; n = 3 draws spots 2, 1, 0. A
            // single coin is drawn larger.
            for (int k = std::min(n, 5) - 1; k >= 0; --k) Coin(i, spots[k], n == 1 ? 22.0f : 14.0f);
        });
    add("gems_1", [&](Icon& i) {
        Gem(i, {22, 38}, 14);
        Gem(i, {42, 38}, 14);
        Gem(i, {32, 24}, 16);
    });
    // The level's control buttons: icons and the two backgrounds (stock, empty).
    add("ctrl_bg", [&](Icon& i) {
        i.Fill(Circle(mid, 30), Hex(0x101218, 0.55f));
        // Blends over the translucent disc, so the rim ends up at 0.85 + 0.55 * 0.15, about 0.93
        // alpha.
        i.Fill(Ring(mid, 28, 3), Hex(0xf4f2ea, 0.85f));
    });
    add("ctrl_bg_empty", [&](Icon& i) {
        i.Fill(Circle(mid, 30), Hex(0x101218, 0.35f));
        i.Fill(Ring(mid, 28, 3), Hex(0x808490, 0.6f));
    });
    add("ctrl_fire", [&](Icon& i) { Bomb(i, {30, 36}, 17); });
    add("ctrl_shield", [&](Icon& i) { i.Outlined(shield, Icon::Shaded(Hex(0x5a8ad8))); });
    add("ctrl_grenade", [&](Icon& i) {
        Bomb(i, {26, 38}, 14);
        Arrow(i, {12, 18}, {50, 18}, Orange);
    });
    add("ctrl_skin", [&](Icon& i) {
        i.Outlined(Box({32, 34}, {18, 14}, 4), Icon::Shaded(Green));
        i.Outlined(Segment({32, 30}, {52, 22}, 6), Hex(0x3c8a3c), 1.5f);
        i.Fill(Circle({32, 34}, 6), Hex(0x2c6a2c));
    });
    return icons;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_hud ASSET_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(dir);
    const auto icons = Draw();

    // Rows of eight, 2 pixels apart.
    constexpr int PerRow = 8, Gap = 2;
    // Rounds up so a partly filled last row still gets space: 37 icons need (37 + 7) / 8 = 5 rows.
    const int rows = static_cast<int>((icons.size() + PerRow - 1) / PerRow);
    const int width = PerRow * (Size + Gap), height = rows * (Size + Gap);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (sheet == nullptr) return 1;
    // Only the icon cells are written below, so the gaps between them rely on this clear to be
    // transparent.
    SDL_memset(sheet->pixels, 0, static_cast<std::size_t>(sheet->pitch) * height);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (std::size_t n = 0; n < icons.size(); ++n) {
        // Icon 10 lands in column 2, row 1, at x = 132, y = 66.
        const int x0 = static_cast<int>(n % PerRow) * (Size + Gap), y0 = static_cast<int>(n / PerRow) * (Size + Gap);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const auto& c = icons[n].second.pixels[static_cast<std::size_t>(y * Size + x)];
                // pitch is the row length in bytes and may include padding, so rows are stepped by
                // it and not by width * 4. RGBA32 means the bytes lie in the order r, g, b, a on
                // every platform.
                auto* px = static_cast<std::uint8_t*>(sheet->pixels) + (y0 + y) * sheet->pitch + (x0 + x) * 4;
                auto byte = [](float v) {
                    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                px[0] = byte(c.r);
                px[1] = byte(c.g);
                px[2] = byte(c.b);
                px[3] = byte(c.a);
            }
        sprites.push_back({{"name", icons[n].first}, {"x", x0}, {"y", y0}, {"w", Size}, {"h", Size}});
    }
    // The result is kept so the surface can be freed before the outcome is checked; the JSON is
    // written even when the PNG failed.
    const bool saved = IMG_SavePNG(sheet, (dir / "hud.png").string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    std::ofstream json(dir / "hud.json", std::ios::binary | std::ios::trunc);
    json << nlohmann::ordered_json{{"image", "hud.png"}, {"pixelsPerUnit", 1}, {"sprites", sprites}}.dump(1) << '\n';
    if (!saved || !json) {
        std::fprintf(stderr, "gen_hud: cannot write %s\n", dir.string().c_str());
        return 1;
    }
    std::printf("gen_hud: %zu sprites in %s\n", icons.size(), (dir / "hud.png").string().c_str());
    return 0;
}
