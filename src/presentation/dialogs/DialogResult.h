#pragma once

#include <cstdint>

namespace Orvane {

// The framework's common dialog result (the info dialog and the dialog companion use it).
enum class DialogResult : std::int32_t {
    Close = 0,
    Play = 1,
    Continue = 2,
    Next = 3,
    Restart = 4,
    Back = 5,
    Ads = 6,
    Buy = 7,
    TimeOut = 8,
};

}  // namespace Orvane
