#pragma once

#include "platform/render/RenderContext.h"

#include <cstdint>
#include <vector>

namespace engine {

// The parts of a picture worth copying, for RenderContext::DrawDeviceTextureParts: the picture
// is cut into 32 x 32 blocks, each empty (every alpha 0), opaque (every alpha 255) or mixed;
// along each band of blocks the runs of opaque or mixed blocks become parts, and a band with the
// same runs as the band above is merged into it. pixels are ARGB8888, row after row.
[[nodiscard]] std::vector<TexturePart> FindTextureParts(const std::vector<std::uint32_t>& pixels, int width,
                                                        int height);

}  // namespace engine
