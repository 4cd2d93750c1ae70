/*
 * Draws one line of colour-tagged text inside a box. Draw turns font size and scale into a whole
 * pixel size and calls Rebuild when that differs from the size of the cached runs; Rebuild splits
 * the text at its tags, using ParseColor, and renders one texture per run. SetText drops the runs,
 * so the next visible Draw builds them again, while alignment and colour are applied at draw time
 * and need no rebuild.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIPainter.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

UIText::UIText() { SetRaycastTarget(false); }

void UIText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _runs.clear();
    // Zero never equals a size Draw accepts (4 and up), so the next Draw that gets that far must
    // rebuild.
    _pixels = 0;
}

void UIText::SetFontSize(float size) {
    // The negated test also refuses NaN, which a plain size <= 0 would let through.
    if (!(size > 0.0f) || !std::isfinite(size)) return;
    _fontSize = size;
}

std::optional<Color> UIText::ParseColor(std::string_view value) {
    static const std::pair<std::string_view, Color> names[] = {
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color::FromBytes(255, 64, 64)},
        {"green", Color::FromBytes(64, 220, 64)},
        {"blue", Color::FromBytes(64, 128, 255)},
        {"yellow", Color::FromBytes(255, 230, 64)},
        {"orange", Color::FromBytes(255, 165, 0)},
    };
    for (const auto& [name, color] : names) {
        if (value == name) return color;
    }
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Takes two digits per channel, with i / 2 giving the channel: in "#40DC40" the pair at 3 is
    // 13 * 16 + 12 = 220 and goes to bytes[1]. The odd lengths checked above keep i + 1 in range,
    // and without an alpha pair bytes[3] stays 255.
    for (std::size_t i = 1; i < value.size(); i += 2) {
        const int high = HexDigit(value[i]), low = HexDigit(value[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void UIText::Rebuild(int pixels) {
    _runs.clear();
    _pixels = pixels;
    ++_renderCount;
    // Split at <color=...> and </color>; an unknown tag stays as text.
    std::optional<Color> current;
    std::string pending;
    std::size_t at = 0;
    // Ends the current run in the colour in force so far, so it must run before that colour
    // changes. "HP <color=red>5</color>" gives "HP " without a colour, then "5" in red.
    auto flush = [&] {
        if (!pending.empty()) _runs.push_back({std::move(pending), current, nullptr});
        pending.clear();
    };
    while (at < _text.size()) {
        if (_text.compare(at, 7, "<color=") == 0) {
            const std::size_t close = _text.find('>', at);
            if (close != std::string::npos) {
                if (auto color = ParseColor(std::string_view(_text).substr(at + 7, close - at - 7))) {
                    flush();
                    current = color;
                    at = close + 1;
                    continue;
                }
            }
        } else if (_text.compare(at, 8, "</color>") == 0) {
            // Tags do not nest: a closing tag goes straight back to the label's colour, and is
            // removed even when none is open.
            flush();
            current.reset();
            at += 8;
            continue;
        }
        pending.push_back(_text[at++]);
    }
    flush();
    auto font = Fonts::Get(pixels);
    if (font == nullptr) return;
    for (Run& run : _runs) run.image = font->Render(run.text);
}

void UIText::Draw(UIPainter& painter, const PixelBox& box, float scale) {
    if (_text.empty()) return;
    // Size 32 at scale 1.5 asks for 48 pixels; the cap of 256 bounds the textures, and scale
    // changes that round to the same size reuse them.
    const int pixels = static_cast<int>(std::lround(std::min(_fontSize * std::fabs(scale), 256.0f)));
    if (pixels < 4) return;
    if (_pixels != pixels) Rebuild(pixels);
    float width = 0.0f, height = 0.0f;
    for (const Run& run : _runs) {
        if (run.image == nullptr) continue;
        width += static_cast<float>(run.image->Width());
        height = std::max(height, static_cast<float>(run.image->Height()));
    }
    if (width <= 0.0f) return;
    const float fit = width > box.width && box.width > 0.0f ? box.width / width : 1.0f;
    const float drawnWidth = width * fit;
    float x = _alignment == TextAlignment::Left    ? box.x
              : _alignment == TextAlignment::Right ? box.x + box.width - drawnWidth
                                                   : box.x + (box.width - drawnWidth) * 0.5f;
    const float y = box.y + (box.height - height * fit) * 0.5f;
    const Color base = GetColor();
    for (const Run& run : _runs) {
        if (run.image == nullptr) continue;
        Color color = run.color.value_or(base);
        // Alphas multiply: a tag's 0.5 on a label at 0.5 draws at 0.25.
        color.a = base.a * (run.color ? run.color->a : 1.0f);
        const float w = static_cast<float>(run.image->Width()) * fit;
        const float h = static_cast<float>(run.image->Height()) * fit;
        painter.Draw(*run.image, {0, 0, run.image->Width(), run.image->Height()}, {x, y, w, h}, color);
        x += w;
    }
}

}  // namespace engine
