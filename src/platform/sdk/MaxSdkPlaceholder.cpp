// Drawing of the ads SDK stand-in: the view ads as strips and the full-screen placeholder with its
// countdown and close button, all in screen pixels over the finished frame.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/sdk/MaxSdkState.h"

namespace engine::detail {
namespace {

// Position and size are rounded separately, so a right edge can land a pixel away from its own
// rounding: x 10.4 with width 20.4 gives 10 and 20, ending at 30 though the exact edge is 30.8.
SDL_Rect ToSdl(const MaxRect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
}

void Fill(SDL_Renderer* renderer, const MaxRect& rect, SDL_Color color) {
    // Blend mode and draw colour stay set on the renderer between calls, so both are set for each
    // fill rather than inherited from whatever drew before.
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    const SDL_Rect sdl = ToSdl(rect);
    SDL_RenderFillRect(renderer, &sdl);
}

// Draws text centred on (cx, cy) at pixelSize; nothing when no font is available.
void Text(const std::shared_ptr<RenderDevice>& device, const std::string& text, int pixelSize, float cx, float cy,
          SDL_Color color) {
    // The size is part of the key because the same words at two sizes need two textures. The
    // colour is left out since it is applied at draw time, which lets one entry serve all colours.
    const std::string key = std::to_string(pixelSize) + "|" + text;
    auto& cache = Sdk().textCache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const auto font = Fonts::Get(pixelSize);
        // A null result is stored as well, so a text that found no font is not tried again while
        // its entry stays in the cache.
        it = cache.emplace(key, font ? font->Render(text) : nullptr).first;
    }
    if (!it->second) {
        return;
    }
    SDL_Texture* texture = it->second->Upload(device);
    if (texture == nullptr) {
        return;
    }
    // SDL keeps these modulations on the texture, and the cached texture is reused, so they must
    // be set before each copy or the previous caller's colour would remain.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const int width = it->second->Width();
    const int height = it->second->Height();
    const SDL_Rect target{static_cast<int>(std::lround(cx - width * 0.5f)),
                          static_cast<int>(std::lround(cy - height * 0.5f)), width, height};
    SDL_RenderCopy(device->Sdl(), texture, nullptr, &target);
}

// The layout is in density-independent units and is scaled here: a 320 by 50 view at density 2
// covers 640 by 100 pixels.
void DrawView(const std::shared_ptr<RenderDevice>& device, const std::string& adUnit, const ViewUnit& view) {
    const float density = Sdk().device.screenDensity;
    const MaxRect layout = LayoutOf(view);
    const MaxRect pixels{layout.x * density, layout.y * density, layout.width * density, layout.height * density};
    SDL_Renderer* renderer = device->Sdl();
    Fill(renderer, pixels, view.kind == MaxAdKind::MRec ? SDL_Color{40, 70, 110, 255} : SDL_Color{30, 90, 60, 255});
    // Insetting by 2 pixels on each side leaves the darker fill beneath visible as a border.
    const MaxRect inner{pixels.x + 2.0f, pixels.y + 2.0f, pixels.width - 4.0f, pixels.height - 4.0f};
    Fill(renderer, inner, view.kind == MaxAdKind::MRec ? SDL_Color{70, 110, 160, 255} : SDL_Color{60, 140, 95, 255});
    // Text takes 30% of the height within limits: 50 pixels give 15, 100 give 30 cut to 28, and 20
    // give 6 raised to 8.
    const int textSize = std::clamp(static_cast<int>(pixels.height * 0.3f), 8, 28);
    Text(device, std::string(KindName(view.kind)) + " ad · " + adUnit, textSize, pixels.x + pixels.width * 0.5f,
         pixels.y + pixels.height * 0.5f, SDL_Color{255, 255, 255, 255});
}

// Paints back to front, starting with an opaque full-screen fill. It only reads the ad's state;
// ending the countdown, granting the reward and closing are not done here.
void DrawPlaceholder(const std::shared_ptr<RenderDevice>& device, PixelSize size, const ShowingAd& ad) {
    SDL_Renderer* renderer = device->Sdl();
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    Fill(renderer, {0.0f, 0.0f, w, h}, SDL_Color{18, 20, 32, 255});
    // Text sizes follow the shorter side, so they stay proportionate in portrait and landscape:
    // 1080 by 1920 gives a title of 97 pixels.
    const float unit = std::min(w, h);
    const MaxRect card{w * 0.1f, h * 0.15f, w * 0.8f, h * 0.7f};
    Fill(renderer, card, SDL_Color{44, 52, 86, 255});
    Fill(renderer, {card.x, card.y, card.width, unit * 0.012f}, SDL_Color{240, 180, 40, 255});

    const SDL_Color white{255, 255, 255, 255};
    const SDL_Color soft{190, 200, 230, 255};
    Text(device, "Advertisement", static_cast<int>(unit * 0.09f), w * 0.5f, card.y + card.height * 0.2f, white);
    Text(device, std::string(KindName(ad.kind)) + " · " + ad.adUnit, static_cast<int>(unit * 0.045f), w * 0.5f,
         card.y + card.height * 0.38f, soft);

    const float elapsed = Time::RealtimeSinceStart() - ad.startedAt;
    const float left = std::max(0.0f, ad.script.placeholderSeconds - elapsed);
    // Rounding up keeps the number at 1 until the time is fully used: 4.2 seconds left reads 5,
    // and 0 appears only when nothing is left.
    const int seconds = static_cast<int>(std::ceil(left));
    std::string countdown;
    if (IsRewardedKind(ad.kind)) {
        countdown = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
    } else {
        countdown = seconds > 0 ? std::to_string(seconds) : "You may close the ad";
    }
    Text(device, countdown, static_cast<int>(unit * 0.08f), w * 0.5f, card.y + card.height * 0.62f,
         SDL_Color{240, 180, 40, 255});

    // The countdown as a bar that empties.
    const float fraction = ad.script.placeholderSeconds > 0.0f ? left / ad.script.placeholderSeconds : 0.0f;
    const MaxRect bar{card.x + card.width * 0.1f, card.y + card.height * 0.8f, card.width * 0.8f, unit * 0.02f};
    Fill(renderer, bar, SDL_Color{25, 28, 45, 255});
    // The left end is fixed, so the bar shrinks from the right; 2 of 5 seconds left fills 40% of
    // it. A countdown of zero length uses fraction 0, avoiding a division by zero.
    Fill(renderer, {bar.x, bar.y, bar.width * fraction, bar.height}, SDL_Color{240, 180, 40, 255});

    const MaxRect button = CloseButtonRect(size);
    Fill(renderer, button, SDL_Color{220, 60, 60, 255});
    Text(device, "X", static_cast<int>(button.height * 0.7f), button.x + button.width * 0.5f,
         button.y + button.height * 0.5f, white);
}

}  // namespace

// Top-right square with a margin of 0.4 of its side. At 1080 by 1920 the side is 97.2 and the
// margin 38.88, so x is 943.92; at 200 by 400 the 24-pixel minimum replaces 18.
MaxRect CloseButtonRect(PixelSize screen) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const float side = std::max(24.0f, std::min(w, h) * 0.09f);
    const float margin = side * 0.4f;
    return {w - margin - side, margin, side, side};
}

void DrawSdkOverlay(const std::shared_ptr<RenderDevice>& device, PixelSize size) {
    if (!device) {
        return;
    }
    // Views go first so that the placeholder covers them. The map is ordered by ad unit, so where
    // two views overlap the later identifier is on top.
    for (const auto& [adUnit, view] : Sdk().viewUnits) {
        // A view can be marked visible before its load has completed; it is drawn only once both
        // flags hold.
        if (view.visible && view.loaded) {
            DrawView(device, adUnit, view);
        }
    }
    if (Sdk().showing) {
        DrawPlaceholder(device, size, *Sdk().showing);
    }
}

}  // namespace engine::detail
