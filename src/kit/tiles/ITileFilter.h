#pragma once

#include <vector>

namespace Orvane {

// Picks, from a cell's tile ids, the ones a handler is meant for.
class ITileFilter {
public:
    virtual ~ITileFilter() = default;

    // The matched ids, as a new list.
    [[nodiscard]] virtual std::vector<int> Filter(const std::vector<int>& tiles) const = 0;
};

}  // namespace Orvane
