#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/observers/ObserverManager.h"

namespace engine {
struct Sprite;
}

namespace Orvane {

class IItem;
class IInventoryItem;
class IStoreItem;
class IUpgradeItem;

// The common base of the view observers: a view dispatches each press to the registered records
// of the observer type that declares it. Records are structs of callbacks; an unset one is skipped.
struct IItemViewObserver {
    virtual ~IItemViewObserver() = default;
};
struct IStoreItemViewObserver : virtual IItemViewObserver {
    std::function<void(IStoreItem& item)> OnBuyPressed;
};
struct IStoreItemBalanceViewObserver : virtual IStoreItemViewObserver {
    std::function<void(IStoreItem& item)> OnSelected;
};
struct IInventoryItemViewObserver : virtual IStoreItemViewObserver {
    std::function<void(IInventoryItem& item)> OnEquipPressed;
};
struct IUpgradeItemViewObserver : virtual IStoreItemViewObserver {
    std::function<void(IUpgradeItem& item)> OnUpgradePressed;
};

// The icons of items by id.
class IItemViewConfig {
public:
    virtual ~IItemViewConfig() = default;
    // The icon of the item; lives as long as the configuration. Throws std::out_of_range
    // "Cannot find icon for id: " + id when there is none.
    [[nodiscard]] virtual const engine::Sprite& FindIcon(std::string_view id) const = 0;
};

// No part of the system uses it.
class IItemPackViewConfig {
public:
    virtual ~IItemPackViewConfig() = default;
};

// A scene component that shows one item and reports presses on it to its observers.
class IItemView : public virtual IObserverManager<IItemViewObserver> {
public:
    [[nodiscard]] virtual std::shared_ptr<IItem> Model() const = 0;
    // Another model is stored and, once the view is created, drawn; the same one does nothing. A
    // model of another kind than the view shows reads as none.
    virtual void SetModel(std::shared_ptr<IItem> model) = 0;
};

class IStoreItemView : public virtual IItemView {};

// A view whose icons come from a view configuration.
class IConfiguredItemView : public virtual IItemView {
public:
    [[nodiscard]] virtual std::shared_ptr<const IItemViewConfig> Config() const = 0;
    virtual void SetConfig(std::shared_ptr<const IItemViewConfig> config) = 0;
};

class IStoreItemPackView : public virtual IStoreItemView, public virtual IConfiguredItemView {};

class IStoreItemBalanceView : public virtual IStoreItemView, public virtual IConfiguredItemView {
public:
    [[nodiscard]] virtual bool IsAutoSyncBalance() const = 0;
    virtual void SetIsAutoSyncBalance(bool value) = 0;
    // Seconds the counter takes to reach a new balance; 0 jumps.
    [[nodiscard]] virtual float AnimationDuration() const = 0;
    virtual void SetAnimationDuration(float seconds) = 0;
    // The value on screen, which counts towards Balance().
    [[nodiscard]] virtual float DisplayBalance() const = 0;
    [[nodiscard]] virtual std::int32_t Balance() const = 0;
    virtual void SetBalance(std::int32_t balance, bool animating) = 0;
    // Rewrites the text at once; an empty format falls back to the legacy entry's, then "{0:0}".
    virtual void SetFormat(std::string format) = 0;
};

class IInventoryItemView : public virtual IConfiguredItemView {};
class IUpgradeItemView : public virtual IConfiguredItemView {};

}  // namespace Orvane
