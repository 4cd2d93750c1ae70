/*
 * Places a transform by grid cell or by angle and gives its physics body, if it has one, the same
 * values.
 */
#include "kit/tiles/TileUtils.h"

#include "kit/tiles/GridInfo.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Orvane {

// With Size 2 and cell (3, -1) the position becomes (6, -2), for the transform and the body alike.
void TileUtils::ApplyPosition(engine::Transform& transform, const GridInfo& info) {
    const float x = info.Size * static_cast<float>(info.X);
    const float y = info.Size * static_cast<float>(info.Y);
    transform.SetLocalPosition({x, y, transform.LocalPosition().z});
    if (auto* body = transform.GetGameObject().GetComponent<engine::Body>()) {
        body->SetPosition({x, y});
    }
}

void TileUtils::ApplyAngle(engine::Transform& transform, float angle) {
    transform.SetLocalRotationZ(angle);
    if (auto* body = transform.GetGameObject().GetComponent<engine::Body>()) {
        body->SetRotation(angle);
    }
}

}  // namespace Orvane
