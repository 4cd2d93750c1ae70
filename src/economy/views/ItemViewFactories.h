#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/IServiceLocator.h"
#include "economy/IItem.h"
#include "economy/views/IItemView.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Orvane {

// A view built by a factory and the action that releases it; both empty when the factory does not
// serve the id.
struct ItemViewCreation {
    IItemView* view = nullptr;  // owned by the scene; valid until release runs or its object goes
    std::function<void()> release;
};

// Knows which view template shows which item and where its model comes from.
class IItemViewFactory {
public:
    virtual ~IItemViewFactory() = default;
    // Copies the view template of the item id under parent and sets its model from the manager
    // found in serviceLocator (throws "Cannot find the requested service: ..." when there is none).
    [[nodiscard]] virtual ItemViewCreation Create(std::string_view id, engine::Transform& parent,
                                                  IServiceLocator& serviceLocator) = 0;
};

class ScriptableItemViewFactory : public IItemViewFactory {};

namespace Internal {

// Asks each factory in order; the first that builds a view answers.
class ScriptableMultiItemViewFactory final : public ScriptableItemViewFactory {
public:
    explicit ScriptableMultiItemViewFactory(std::vector<std::shared_ptr<IItemViewFactory>> itemViewFactories)
        : _itemViewFactories(std::move(itemViewFactories)) {}

    [[nodiscard]] ItemViewCreation Create(std::string_view id, engine::Transform& parent,
                                          IServiceLocator& serviceLocator) override;

private:
    std::vector<std::shared_ptr<IItemViewFactory>> _itemViewFactories;
};

// The shared steps of the typed factories: serves the ids of its item assets with copies of one
// view template, whose model comes from the factory's manager.
class TypedItemViewFactory : public ScriptableItemViewFactory {
public:
    TypedItemViewFactory(std::vector<std::shared_ptr<const IItem>> configs, std::string view,
                         std::shared_ptr<const IItemViewConfig> viewConfig)
        : _configs(std::move(configs)), _view(std::move(view)), _viewConfig(std::move(viewConfig)) {}

    [[nodiscard]] ItemViewCreation Create(std::string_view id, engine::Transform& parent,
                                          IServiceLocator& serviceLocator) final;

protected:
    // The view component on the copy's root, or null.
    [[nodiscard]] virtual IItemView* FindView(engine::GameObject& copy) const = 0;
    // The model of id from the factory's manager.
    [[nodiscard]] virtual std::shared_ptr<IItem> FindModel(std::string_view id, IServiceLocator& locator) const = 0;

private:
    std::vector<std::shared_ptr<const IItem>> _configs;
    std::string _view;  // template path
    std::shared_ptr<const IItemViewConfig> _viewConfig;
};

// Store packs: StoreItemPackView over IStoreManager::GetItem.
class ScriptableStoreItemPackFactory final : public TypedItemViewFactory {
public:
    using TypedItemViewFactory::TypedItemViewFactory;

protected:
    [[nodiscard]] IItemView* FindView(engine::GameObject& copy) const override;
    [[nodiscard]] std::shared_ptr<IItem> FindModel(std::string_view id, IServiceLocator& locator) const override;
};

// Ad offers: StoreItemAdView over IStoreManager::GetItem.
class ScriptableStoreItemAdFactory final : public TypedItemViewFactory {
public:
    using TypedItemViewFactory::TypedItemViewFactory;

protected:
    [[nodiscard]] IItemView* FindView(engine::GameObject& copy) const override;
    [[nodiscard]] std::shared_ptr<IItem> FindModel(std::string_view id, IServiceLocator& locator) const override;
};

// Inventory items: InventoryItemView over IInventoryManager::GetItem.
class ScriptableInventoryItemFactory final : public TypedItemViewFactory {
public:
    using TypedItemViewFactory::TypedItemViewFactory;

protected:
    [[nodiscard]] IItemView* FindView(engine::GameObject& copy) const override;
    [[nodiscard]] std::shared_ptr<IItem> FindModel(std::string_view id, IServiceLocator& locator) const override;
};

// Upgrades (their ids end in "_upgrade"): UpgradeItemView over IUpgradeManager::GetItem.
class ScriptableUpgradeItemFactory final : public TypedItemViewFactory {
public:
    using TypedItemViewFactory::TypedItemViewFactory;

protected:
    [[nodiscard]] IItemView* FindView(engine::GameObject& copy) const override;
    [[nodiscard]] std::shared_ptr<IItem> FindModel(std::string_view id, IServiceLocator& locator) const override;
};

}  // namespace Internal
}  // namespace Orvane
