/*
 * Turns the screen's safe area into anchors. Update calls Refresh, which returns early unless
 * orientation or size differs from the stored values, and otherwise mirrors the area if asked and
 * passes it to Apply.
 */
#include "presentation/widgets/SafeAreaLayer.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void SafeAreaLayer::Awake() {
    _panel = GetGameObject().GetComponent<engine::RectTransform>();
    if (!_panel) {
        engine::Console::Error("Cannot apply safe area - no RectTransform found on " + GetGameObject().Name());
        engine::Destroy(GetGameObject());
        return;
    }
    Refresh();
}

void SafeAreaLayer::Update() {
    if (_panel) Refresh();
}

void SafeAreaLayer::Refresh() {
    const engine::ScreenOrientation orientation = engine::Screen::Orientation();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // _orientation is empty at first, so the first call gets past this test. Later changes to the
    // mirror or conform settings wait for the next screen change.
    if (_orientation && *_orientation == orientation && _screenWidth == width && _screenHeight == height) return;
    _orientation = orientation;
    _screenWidth = width;
    _screenHeight = height;
    engine::ScreenArea safe = engine::Screen::SafeArea();
    if (_mirrorEnabled) {
        // Gives both sides the larger inset: on a width of 1000 with x 100 and safe width 860, the
        // insets are 100 and 40, so x stays 100 and the width becomes 800.
        safe.x = std::max(safe.x, static_cast<float>(width) - safe.width - safe.x);
        safe.width = static_cast<float>(width) - 2.0f * safe.x;
    }
    _safeArea = safe;
    Apply(safe);
}

void SafeAreaLayer::Apply(engine::ScreenArea area) {
    const float width = static_cast<float>(_screenWidth);
    const float height = static_cast<float>(_screenHeight);
    if (!_conformX) {
        area.x = 0.0f;
        area.width = width;
    }
    if (!_conformY) {
        area.y = 0.0f;
        area.height = height;
    }
    engine::RectTransform* panel = _panel.Get();
    // A zero screen size would divide by zero below.
    if (panel != nullptr && width > 0.0f && height > 0.0f) {
        const engine::Vector2 min{area.x / width, area.y / height};
        const engine::Vector2 max{(area.x + area.width) / width, (area.y + area.height) / height};
        // An area that gives a negative anchor is not used, and the panel keeps its previous
        // anchors.
        if (min.x >= 0.0f && min.y >= 0.0f && max.x >= 0.0f && max.y >= 0.0f) panel->SetAnchors(min, max);
    }
    if (_logEnabled) {
        engine::Console::Info(engine::Format(
            "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
            GetGameObject().Name(), area.x, area.y, area.width, area.height, _screenWidth, _screenHeight));
    }
}

}  // namespace Orvane
