/*
 * Makes components for the pools in two ways that can be combined: one factory copies a template
 * and looks for the wanted component on the copy, the other lets a wrapped factory make the object
 * and then reparents it. AddView does the wrapping, so its caller keeps a single factory to pass
 * on.
 */
#include "core/pools/ComponentFactories.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Orvane {

ViewComponentFactory::ViewComponentFactory(std::shared_ptr<IComponentFactory> factory, engine::Transform& view)
    : _factory(std::move(factory)), _view(view) {
    if (!_factory) {
        throw std::invalid_argument("ViewComponentFactory needs a factory to wrap");
    }
}

engine::Component* ViewComponentFactory::Create(const Type& type) {
    // A null from the wrapped factory passes through unchanged; StaticComponentPool::Clone turns
    // it into an exception.
    engine::Component* component = _factory->Create(type);
    if (component != nullptr) {
        if (engine::Transform* view = _view.Get()) {
            component->GetTransform().SetParent(view, false);
        }
    }
    return component;
}

TemplateComponentFactory::TemplateComponentFactory(engine::Template original, const Type& templateClass)
    : _template(std::move(original)), _templateClass(templateClass) {}

engine::Component* TemplateComponentFactory::Create(const Type& type) {
    if (!(type == _templateClass)) {
        engine::Console::Error("Invalid type: expected $" + _templateClass.FullName() + " found " + type.FullName() +
                               ")");
    }
    engine::GameObject& copy = engine::Instantiate(_template);
    for (const auto& component : copy.Components()) {
        const engine::Component& held = *component;
        // typeid on a reference gives the run-time class, so the match is against the concrete
        // component and not engine::Component.
        if (Type::Of(typeid(held)) == _templateClass) {
            return component.get();
        }
    }
    // No caller will receive a pointer to this copy, so it has to go before the throw.
    engine::Destroy(copy);
    throw std::logic_error("The template copy carries no " + _templateClass.FullName());
}

std::shared_ptr<IComponentFactory> FactoryExtensions::AddView(std::shared_ptr<IComponentFactory> factory,
                                                              engine::Transform& view) {
    return std::make_shared<ViewComponentFactory>(std::move(factory), view);
}

}  // namespace Orvane
