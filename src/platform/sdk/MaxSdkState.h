#pragma once

// The ads SDK stand-in's state, shared by its calls (MaxSdk.cpp) and its drawing
// (MaxSdkPlaceholder.cpp). Internal to platform/sdk.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/sdk/MaxSdk.h"

namespace engine {
class Texture;
}

namespace engine::detail {

struct StartHandler {
    int id = 0;
    MaxSdkCallbacks::SdkInitializedHandler callback;
};

struct FullScreenUnit {
    bool ready = false;
    bool loading = false;
};

struct ViewUnit {
    MaxAdKind kind = MaxAdKind::Banner;
    bool loaded = false;
    bool visible = false;
    bool paidSinceLoad = false;
    bool atEdge = true;
    int edge = 7;  // BannerPosition / AdViewPosition value
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct ShowingAd {
    MaxAdKind kind = MaxAdKind::Interstitial;
    std::string adUnit;
    MaxSdk::AdScript script;
    float startedAt = 0.0f;  // real seconds since start
    int serial = 0;
};

struct SdkState {
    MaxSdk::Script script;
    std::string sdkKey;
    std::vector<StartHandler> handlers;
    int nextHandlerId = 1;
    int starts = 0;
    int generation = 0;  // bumped by Reset so that answers from before it are dropped
    std::array<MaxAdEventGroup, 6> groups;
    std::array<MaxSdk::AdScript, 6> scripts;
    MaxSdk::Device device;
    bool autoClose = false;
    std::map<std::string, FullScreenUnit, std::less<>> fullScreenUnits;
    std::map<std::string, ViewUnit, std::less<>> viewUnits;
    std::array<std::vector<std::string>, 6> adUnitsSeen;
    std::optional<ShowingAd> showing;
    int nextShowSerial = 1;
    std::vector<Json> calls;
    OverlayRegistration overlay;
    PointerSubscription pointer;
    std::map<std::string, std::shared_ptr<Texture>> textCache;
};

SdkState& Sdk();

// The screen in density-independent units.
MaxRect ScreenInUnits();
// A view ad's layout in density-independent units.
MaxRect LayoutOf(const ViewUnit& view);
// The placeholder's close button in screen pixels.
MaxRect CloseButtonRect(PixelSize screen);
// Draws the view ads and the placeholder; the overlay function of the stand-in.
void DrawSdkOverlay(const std::shared_ptr<RenderDevice>& device, PixelSize size);
[[nodiscard]] const char* KindName(MaxAdKind kind);
[[nodiscard]] bool IsRewardedKind(MaxAdKind kind);

}  // namespace engine::detail
