/*
 * Turns an item id into a view in the scene, with its model and icons set. The multi factory
 * passes the request along its list until one factory answers. The typed factory runs the common
 * steps: check the id, copy the template, find the view, set the model, then the configuration.
 * Its subclasses supply only FindView and FindModel.
 */
#include "economy/views/ItemViewFactories.h"

#include <algorithm>
#include <stdexcept>

#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IInventoryManager.h"
#include "economy/IStoreManager.h"
#include "economy/IUpgradeManager.h"
#include "economy/views/InventoryItemView.h"
#include "economy/views/StoreItemViews.h"
#include "economy/views/UpgradeItemView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace Orvane::Internal {

ItemViewCreation ScriptableMultiItemViewFactory::Create(std::string_view id, engine::Transform& parent,
                                                        IServiceLocator& serviceLocator) {
    for (const auto& factory : _itemViewFactories) {
        if (!factory) continue;
        ItemViewCreation creation = factory->Create(id, parent, serviceLocator);
        // If two factories serve the same id, the earlier one wins. Only an empty result moves on
        // to the next factory; an exception ends the search and reaches the caller.
        if (creation.view != nullptr) return creation;
    }
    return {};
}

ItemViewCreation TypedItemViewFactory::Create(std::string_view id, engine::Transform& parent,
                                              IServiceLocator& serviceLocator) {
    // Checked before anything is copied, so an id that is not served leaves the scene untouched.
    // Null entries in the list are ignored.
    const bool served =
        std::any_of(_configs.begin(), _configs.end(), [&](const auto& config) { return config && config->Id() == id; });
    if (!served) return {};
    // From here on the copy is in the scene, so each failing path below must destroy it before
    // throwing.
    engine::GameObject& copy = engine::Instantiate(_view, &parent);
    IItemView* view = FindView(copy);
    if (view == nullptr) {
        engine::Destroy(copy);
        throw std::invalid_argument("The view template " + _view + " holds no view of its factory's kind");
    }
    try {
        view->SetModel(FindModel(id, serviceLocator));
    } catch (...) {
        engine::Destroy(copy);  // a missing manager leaves no half-built view behind
        throw;
    }
    // The copy can disappear before release runs, for example together with its parent. The Ref
    // then gives null and release does nothing.
    const engine::Ref<engine::GameObject> object(copy);
    auto release = [object] {
        if (auto* live = object.Get()) engine::Destroy(*live);
    };
    // Set after the model: pack and ad views draw once, when the configuration arrives.
    if (auto* configured = dynamic_cast<IConfiguredItemView*>(view)) configured->SetConfig(_viewConfig);
    return {view, std::move(release)};
}

IItemView* ScriptableStoreItemPackFactory::FindView(engine::GameObject& copy) const {
    return copy.GetComponent<StoreItemPackView>();
}
std::shared_ptr<IItem> ScriptableStoreItemPackFactory::FindModel(std::string_view id, IServiceLocator& locator) const {
    // Resolve throws when the manager is not registered; Create catches that, destroys the copy
    // and rethrows.
    return ServiceLocatorExtensions::Resolve<IStoreManager>(locator)->GetItem(id);
}

// A null result makes Create destroy the copy and throw std::invalid_argument, so a pack template
// given to this factory is reported as an error.
IItemView* ScriptableStoreItemAdFactory::FindView(engine::GameObject& copy) const {
    auto* view = copy.GetComponent<StoreItemAdView>();
    // A pack view is an ad view too, but not the one this factory's template names.
    return dynamic_cast<StoreItemPackView*>(view) != nullptr ? nullptr : view;
}
// Ads and packs take their models from the same manager and differ only in the view component they
// accept.
std::shared_ptr<IItem> ScriptableStoreItemAdFactory::FindModel(std::string_view id, IServiceLocator& locator) const {
    return ServiceLocatorExtensions::Resolve<IStoreManager>(locator)->GetItem(id);
}

IItemView* ScriptableInventoryItemFactory::FindView(engine::GameObject& copy) const {
    return copy.GetComponent<InventoryItemView>();
}
// The factory's item assets only decide whether an id is served; the model shown comes from the
// manager.
std::shared_ptr<IItem> ScriptableInventoryItemFactory::FindModel(std::string_view id, IServiceLocator& locator) const {
    return ServiceLocatorExtensions::Resolve<IInventoryManager>(locator)->GetItem(id);
}

IItemView* ScriptableUpgradeItemFactory::FindView(engine::GameObject& copy) const {
    return copy.GetComponent<UpgradeItemView>();
}
// The id is passed on unchanged, so the manager must know the upgrade under the same id as the
// factory's item asset.
std::shared_ptr<IItem> ScriptableUpgradeItemFactory::FindModel(std::string_view id, IServiceLocator& locator) const {
    return ServiceLocatorExtensions::Resolve<IUpgradeManager>(locator)->GetItem(id);
}

}  // namespace Orvane::Internal
