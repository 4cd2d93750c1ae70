#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when a window, renderer, texture, atlas or font cannot be made; the message names the
// file or resource and the reason (SDL's error text where SDL gave one).
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
