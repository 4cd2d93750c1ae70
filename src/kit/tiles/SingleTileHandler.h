#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/tiles/ITileFilter.h"
#include "kit/tiles/ITileHandler.h"

namespace Orvane {

// Dispatches a cell's tiles to handlers chosen by tile-id filters, tried in the order given: each
// filter sees only the ids earlier filters left, and its handler receives every tile carrying a
// matched id. The dispatch plan is worked out once per distinct cell content and cached.
class SingleTileHandler final : public ITileHandler {
public:
    using FilterHandlers = std::vector<std::pair<std::shared_ptr<ITileFilter>, std::shared_ptr<ITileHandler>>>;

    // Pairs with a null filter or handler are ignored.
    explicit SingleTileHandler(FilterHandlers handlers);

    // Each handler is called with a scratch list reused by the next step: copy it, never keep it.
    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override;

private:
    struct Step {
        ITileHandler* handler;
        std::vector<int> ids;  // a handful at most: a list beats a hash set
    };
    struct Plan {
        std::vector<int> tileIds;  // the cell content the plan was made for
        std::vector<Step> steps;
    };

    [[nodiscard]] const Plan& FindPlan(const TileList& data);
    [[nodiscard]] Plan BuildPlan(const TileList& data) const;

    FilterHandlers _handlers;
    // Keyed by a hash of the cell's ids; plans whose keys collide share a bucket and are told
    // apart by their ids, so two different contents never share a plan.
    std::unordered_map<std::uint32_t, std::vector<std::unique_ptr<Plan>>> _cached;
    TileList _scratch;
    bool _handling = false;  // _scratch is in use (a handler re-entered this one)
};

}  // namespace Orvane
