/*
 * Sets one scene object to a cell's position and its first tile's angle, then reports that tile as
 * consumed.
 */
#include "kit/tiles/TransformHandler.h"

#include "kit/tiles/TileDataExtensions.h"
#include "kit/tiles/TileUtils.h"

namespace Orvane {

TransformHandler::TransformHandler(engine::Transform& transform) : _transform(transform) {}

void TransformHandler::Handle(IServiceLocator& /*serviceLocator*/, const GridInfo& info, const TileList& data,
                              TileList& consumed) {
    // Resolved on each call, since the object may have been destroyed since the last one.
    engine::Transform* transform = _transform.Get();
    if (data.empty() || transform == nullptr) {
        return;
    }
    TileUtils::ApplyPosition(*transform, info);
    TileUtils::ApplyAngle(*transform, TileDataExtensions::ComputeAngle(*data.front()));
    // Other tiles of the cell are not reported as consumed.
    consumed.push_back(data.front());
}

}  // namespace Orvane
