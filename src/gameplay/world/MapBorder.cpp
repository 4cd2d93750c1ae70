/*
 * Computes four boxes from the map's size and hangs them as children under one static body, each
 * with the wall party's contact filter. Cell centres lie on whole numbers, which is why the edges
 * are at half units.
 */
#include "gameplay/world/MapBorder.h"

#include "gameplay/world/ContactRules.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

engine::GameObject& MapBorder::Build(engine::Transform& parent, int width, int height) {
    engine::GameObject& border = engine::GameObject::Create("MapBorder", &parent);
    border.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // With width 26 the right wall is centred at 26 - 0.5 + 1 = 26.5 and spans 25.5 to 27.5, so
    // its inner face is exactly the map's edge. Adding two thicknesses to the length closes the
    // corners.
    const float t = Thickness;
    // Centres and sizes of the four walls; the corners are covered twice.
    const struct {
        float x, y, sizeX, sizeY;
    } walls[] = {
        {-0.5f - t * 0.5f, h * 0.5f - 0.5f, t, h + 2.0f * t},
        {w - 0.5f + t * 0.5f, h * 0.5f - 0.5f, t, h + 2.0f * t},
        {w * 0.5f - 0.5f, -0.5f - t * 0.5f, w + 2.0f * t, t},
        {w * 0.5f - 0.5f, h - 0.5f + t * 0.5f, w + 2.0f * t, t},
    };
    for (const auto& wall : walls) {
        engine::GameObject& side = engine::GameObject::Create("Wall", &border.GetTransform());
        side.GetTransform().SetLocalPosition({wall.x, wall.y, 0.0f});
        side.AddComponent<engine::BoxCollider>(engine::Vector2{wall.sizeX, wall.sizeY})
            .SetFilter(ContactRules::Filter(ContactRules::Party::Wall));
    }
    return border;
}

}  // namespace App
