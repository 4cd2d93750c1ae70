// Compares two PNG screenshots pixel by pixel and says how far apart they are: the count of
// differing pixels, the largest difference of one channel, and the bounding box of the
// differences. With a third argument it writes a picture of the differences (black where equal,
// the difference amplified elsewhere), so they can be looked at.
//
//   png_diff BEFORE.png AFTER.png [DIFF.png]
//
// Exit status: 0 identical, 1 different, 2 unreadable or of different sizes.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* LoadArgb(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded == nullptr) {
        std::fprintf(stderr, "png_diff: cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

std::uint32_t Pixel(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_diff BEFORE.png AFTER.png [DIFF.png]\n");
        return 2;
    }
    SDL_Surface* before = LoadArgb(argv[1]);
    SDL_Surface* after = LoadArgb(argv[2]);
    if (before == nullptr || after == nullptr) return 2;
    if (before->w != after->w || before->h != after->h) {
        std::fprintf(stderr, "png_diff: sizes differ: %d x %d and %d x %d\n", before->w, before->h, after->w, after->h);
        return 2;
    }
    SDL_Surface* picture =
        argc > 3 ? SDL_CreateRGBSurfaceWithFormat(0, before->w, before->h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    long differing = 0;
    int largest = 0;
    int left = before->w, top = before->h, right = -1, bottom = -1;
    for (int y = 0; y < before->h; ++y) {
        for (int x = 0; x < before->w; ++x) {
            const std::uint32_t a = Pixel(before, x, y), b = Pixel(after, x, y);
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                worst = std::max(
                    worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            }
            if (picture != nullptr) {
                const auto level = static_cast<std::uint32_t>(std::min(255, worst == 0 ? 0 : 64 + worst * 16));
                auto* row = static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch;
                reinterpret_cast<std::uint32_t*>(row)[x] = 0xFF000000u | (level << 16) | (level << 8) | level;
            }
            if (worst == 0) continue;
            ++differing;
            largest = std::max(largest, worst);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) {
        std::printf("identical (%d x %d)\n", before->w, before->h);
    } else {
        std::printf("%ld of %d pixels differ, by at most %d in a channel, within x %d-%d, y %d-%d\n", differing,
                    before->w * before->h, largest, left, right, top, bottom);
    }
    if (picture != nullptr) {
        if (IMG_SavePNG(picture, argv[3]) != 0) std::fprintf(stderr, "png_diff: cannot write %s\n", argv[3]);
        SDL_FreeSurface(picture);
    }
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
    return differing == 0 ? 0 : 1;
}
