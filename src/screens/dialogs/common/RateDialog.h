#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class ILogManager;
}  // namespace Orvane

namespace App {

enum class RateDialogResult : std::int32_t { Rate = 0, Close = 1 };

// Five stars: pick a rating, then rate (only once a star is chosen) or close.
class RateDialog final : public Orvane::Dialog<RateDialogResult> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/RateDialog";
    // Where a player who rated is sent (OpenStore).
    static constexpr std::string_view StoreLink = "https://play.google.com/store/apps/details?id=com.orvane.tanks";

    [[nodiscard]] int Stars() const noexcept { return _stars; }
    // Stores the value and lights the first stars star images.
    void SetStars(int value);

    // A star button, bound with its count: ignored while not active, logged and clicked (no
    // ClickEvent), then Stars = stars.
    void OnStarButtonPressed(int stars);
    void OnRateButtonPressed();   // "rate": hides with Rate once Stars is not 0
    void OnCloseButtonPressed();  // "close"

    // Opens StoreLink through the device; what a caller does with a Rate result.
    static bool OpenStore();

    struct Layout {
        engine::Sprite onSprite;
        engine::Sprite offSprite;
        engine::Ref<engine::RectTransform> dialogLayer;
        std::vector<engine::Ref<engine::Image>> starImages;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    [[nodiscard]] const Layout& GetLayout() const noexcept { return _layout; }

    static void DeclareInjections(Orvane::InjectTable<RateDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    Layout _layout;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    int _stars = 0;
};

}  // namespace App
