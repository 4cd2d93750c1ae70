/*
 * Finds the rectangles of a picture that hold something visible, walking it in horizontal bands of
 * blocks. Within a band, neighbouring blocks of one kind grow into a run; a finished band is then
 * compared with the parts of the band above and either extends them or stays as new parts.
 */
#include "platform/render/TextureParts.h"

#include <algorithm>

namespace engine {

namespace {

// Side of the squares the cached picture is sorted into (empty, opaque, partly see-through).
constexpr int PartBlock = 32;

enum class Coverage : std::uint8_t { Empty, Opaque, Mixed };

}  // namespace

// pixels must hold at least width x height values. A zero width or height gives no parts.
std::vector<TexturePart> FindTextureParts(const std::vector<std::uint32_t>& pixels, int width, int height) {
    std::vector<TexturePart> parts;
    std::size_t previousBand = 0, previousCount = 0;
    for (int top = 0; top < height; top += PartBlock) {
        const int rows = std::min(PartBlock, height - top);
        const std::size_t bandStart = parts.size();
        Coverage runKind = Coverage::Empty;
        int runStart = 0;
        const auto close = [&](int end) {
            if (runKind != Coverage::Empty && end > runStart)
                parts.push_back({{runStart, top, end - runStart, rows}, runKind == Coverage::Opaque});
        };
        for (int left = 0; left < width; left += PartBlock) {
            const int columns = std::min(PartBlock, width - left);
            bool any = false, all = true;
            for (int y = top; y < top + rows; ++y) {
                const std::uint32_t* row =
                    pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
                for (int x = left; x < left + columns; ++x) {
                    const std::uint32_t alpha = row[x] >> 24;
                    any = any || alpha != 0;
                    all = all && alpha == 255;
                }
            }
            const Coverage kind = !any ? Coverage::Empty : all ? Coverage::Opaque : Coverage::Mixed;
            if (kind != runKind) {
                close(left);
                runKind = kind;
                runStart = left;
            }
        }
        // The last run has no change of kind after it, so the picture's edge closes it. At width
        // 100 the blocks start at 0, 32, 64 and 96, the last one 4 wide; if only the first two are
        // opaque, the band gives one part at x 0, 64 wide.
        close(width);
        const std::size_t count = parts.size() - bandStart;
        // An empty band never repeats. It sets previousCount to 0, which stops the band below it
        // from merging across the gap.
        bool repeats = count > 0 && count == previousCount;
        for (std::size_t i = 0; repeats && i < count; ++i) {
            const TexturePart& above = parts[previousBand + i];
            const TexturePart& here = parts[bandStart + i];
            repeats = above.rect.x == here.rect.x && above.rect.width == here.rect.width && above.opaque == here.opaque;
        }
        if (repeats) {
            // previousBand stays where it is, so further equal bands keep extending the same
            // parts: three equal bands of a picture 80 high add up to 32 + 32 + 16.
            for (std::size_t i = 0; i < count; ++i) parts[previousBand + i].rect.height += rows;
            parts.resize(bandStart);
        } else {
            previousBand = bandStart;
            previousCount = count;
        }
    }
    return parts;
}

}  // namespace engine
