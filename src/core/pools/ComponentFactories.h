#pragma once

#include <memory>

#include "core/pools/ObjectPool.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Templates.h"

namespace engine {
class Transform;
}

namespace Orvane {

// Leaves released objects in the scene, deactivated, for reuse.
class NullComponentDestroyer final : public IComponentDestroyer {
public:
    void Destroy(engine::Component*) override {}
};

// Puts every object the wrapped factory makes under a view transform, keeping its local
// placement. When the view is gone, objects stay where the wrapped factory put them.
class ViewComponentFactory final : public IComponentFactory {
public:
    ViewComponentFactory(std::shared_ptr<IComponentFactory> factory, engine::Transform& view);

    engine::Component* Create(const Type& type) override;

private:
    std::shared_ptr<IComponentFactory> _factory;
    engine::Ref<engine::Transform> _view;
};

// Copies one template; answers the copy's component of the template's class. Asking for another
// type logs "Invalid type: expected ${0} found {1})" as an error and still answers a copy.
class TemplateComponentFactory final : public IComponentFactory {
public:
    TemplateComponentFactory(engine::Template original, const Type& templateClass);

    // Throws std::logic_error when the copy's root carries no component of the template's class.
    engine::Component* Create(const Type& type) override;

private:
    engine::Template _template;
    const Type& _templateClass;
};

struct FactoryExtensions {
    [[nodiscard]] static std::shared_ptr<IComponentFactory> AddView(std::shared_ptr<IComponentFactory> factory,
                                                                    engine::Transform& view);
};

}  // namespace Orvane
