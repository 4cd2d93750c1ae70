#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Orvane {

// Fits its own rectangle's anchors to the device's safe area, when created and again whenever
// the screen's orientation or size changes.
class SafeAreaLayer final : public engine::Component {
public:
    void SetMirrorEnabled(bool mirror) { _mirrorEnabled = mirror; }
    void SetConformX(bool conform) { _conformX = conform; }
    void SetConformY(bool conform) { _conformY = conform; }
    void SetLogEnabled(bool log) { _logEnabled = log; }

    // The area applied last, in pixels.
    [[nodiscard]] const engine::ScreenArea& AppliedSafeArea() const noexcept { return _safeArea; }

    void Refresh();

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply(engine::ScreenArea area);

    bool _mirrorEnabled = false;
    bool _conformX = true;
    bool _conformY = true;
    bool _logEnabled = false;
    engine::Ref<engine::RectTransform> _panel;
    std::optional<engine::ScreenOrientation> _orientation;
    std::int32_t _screenWidth = 0;
    std::int32_t _screenHeight = 0;
    engine::ScreenArea _safeArea;
};

}  // namespace Orvane
