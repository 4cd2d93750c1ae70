#pragma once

#include <functional>

namespace App {

// Events of the map manager; an unset callback is skipped.
struct MapObserver {
    // After the path-cost matrix changed.
    std::function<void()> OnMatrixChanged;
};

}  // namespace App
