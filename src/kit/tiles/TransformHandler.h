#pragma once

#include "kit/tiles/ITileHandler.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvane {

// Moves a scene object onto the cell, turned as its first tile, and consumes that tile. Nothing
// happens (and nothing is consumed) for an empty list or once the object is destroyed.
class TransformHandler final : public ITileHandler {
public:
    explicit TransformHandler(engine::Transform& transform);

    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override;

private:
    engine::Ref<engine::Transform> _transform;
};

}  // namespace Orvane
