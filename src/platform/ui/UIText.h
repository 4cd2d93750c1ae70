#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/TextLabel.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Texture;

// A line of text in an interface rectangle, drawn with the default font. The text may carry
// colour tags, "Attack: <color=green>{0}</color>" (a colour name or #rrggbb[aa]); tagged runs
// keep the label's alpha. The glyphs are rendered into textures once per text and on-screen
// size and reused while neither changes, so an unchanged label costs no font work per frame.
// A line wider than its rectangle is drawn smaller to fit.
class UIText final : public Graphic {
public:
    UIText();

    [[nodiscard]] const std::string& Text() const noexcept { return _text; }
    void SetText(std::string text);

    // Line height in canvas units (before scaling); values at or below zero are refused.
    [[nodiscard]] float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size);

    [[nodiscard]] TextAlignment Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAlignment alignment) noexcept { _alignment = alignment; }

    // Times the glyphs were rendered (tests and benchmarks check the cache with it).
    [[nodiscard]] int RenderCount() const noexcept { return _renderCount; }

    void Draw(UIPainter& painter, const PixelBox& box, float scale) override;

    // A colour tag's value: a few names or #rrggbb / #rrggbbaa; nullopt for anything else.
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);

private:
    struct Run {
        std::string text;
        std::optional<Color> color;  // none: the label's colour
        std::shared_ptr<Texture> image;
    };

    void Rebuild(int pixels);

    std::string _text;
    float _fontSize = 32.0f;
    TextAlignment _alignment = TextAlignment::Center;
    std::vector<Run> _runs;  // _text split at its tags, rendered at _pixels
    int _pixels = 0;
    int _renderCount = 0;
};

}  // namespace engine
