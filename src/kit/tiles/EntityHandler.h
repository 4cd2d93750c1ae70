#pragma once

#include <functional>
#include <type_traits>

#include "core/services/Exceptions.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "kit/tiles/ITileHandler.h"
#include "kit/tiles/TileDataExtensions.h"
#include "kit/tiles/TileUtils.h"
#include "platform/scene/Component.h"

namespace Orvane {

// Creates an entity of type T on the cell through the level's IEntityManager: before the entity
// begins it is placed on the cell, turned to angle + the first tile's angle, and then handed to
// the initializer (when set). Consumes the first tile; an empty list creates nothing.
template <class T>
class EntityHandler final : public ITileHandler {
    static_assert(std::is_base_of_v<engine::Component, T>, "EntityHandler<T> needs an entity component type");

public:
    explicit EntityHandler(float angle = 0.0f, std::function<void(T&)> initializer = {})
        : _angle(angle), _initializer(std::move(initializer)) {}

    // Throws Orvane::Exception "Cannot find the requested service: ..." when the locator holds
    // no entity manager; errors of the creation itself leave too.
    void Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                TileList& consumed) override {
        if (data.empty()) {
            return;
        }
        const auto manager = ServiceLocatorExtensions::Resolve<IEntityManager>(serviceLocator);
        if (manager == nullptr) {
            throw Exception("Cannot find the requested service: " + Type::Of<IEntityManager>().FullName());
        }
        const ITileData* first = data.front();
        const GridInfo cell = info;
        const float angle = _angle + TileDataExtensions::ComputeAngle(*first);
        EntityManagerExtensions::CreateEntity<T>(*manager, [this, &cell, angle](T& entity) {
            TileUtils::ApplyPosition(entity.GetTransform(), cell);
            TileUtils::ApplyAngle(entity.GetTransform(), angle);
            if (_initializer) {
                _initializer(entity);
            }
        });
        consumed.push_back(first);
    }

private:
    float _angle;
    std::function<void(T&)> _initializer;
};

}  // namespace Orvane
