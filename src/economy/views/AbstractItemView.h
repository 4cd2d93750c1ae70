#pragma once

#include <functional>
#include <memory>

#include "core/observers/ObserverManager.h"
#include "economy/IItem.h"
#include "economy/views/IItemView.h"
#include "platform/scene/Component.h"

namespace Orvane {

// The life of every item view: created, it binds its buttons (Initialize), draws its current
// model (usually none), raises the model-updated event and counts as initialised; later models
// are drawn as they are set.
template <class TModel, class TObserver>
class AbstractItemView : public engine::Component, public virtual IItemView, public ObserverManager<IItemViewObserver> {
public:
    using ObserverManager<IItemViewObserver>::AddObserver;
    using ObserverManager<IItemViewObserver>::DispatchEvent;

    [[nodiscard]] std::shared_ptr<IItem> Model() const override { return _model; }
    void SetModel(std::shared_ptr<IItem> model) override {
        auto typed = std::dynamic_pointer_cast<TModel>(model);
        if (typed == _model) return;
        _model = std::move(typed);
        if (!_initialized) return;
        UpdateModel(_model);
        if (_onModelUpdated) _onModelUpdated(_model);
    }

    // The designer-bound event, raised with each model drawn.
    void SetOnModelUpdated(std::function<void(std::shared_ptr<IItem>)> event) { _onModelUpdated = std::move(event); }

protected:
    void Awake() override {
        Initialize();
        UpdateModel(_model);
        if (_onModelUpdated) _onModelUpdated(_model);
        _initialized = true;
    }

    // Binds the view's buttons.
    virtual void Initialize() = 0;
    // Redraws for a model (none included).
    virtual void UpdateModel(const std::shared_ptr<TModel>& model) = 0;

    [[nodiscard]] const std::shared_ptr<TModel>& TypedModel() const noexcept { return _model; }

    // Runs action on the registered observers of the view's own type; a press without a model
    // reports nothing.
    void DispatchTyped(const std::function<void(const TObserver&, TModel&)>& action) {
        if (!_model) return;
        const std::shared_ptr<TModel> model = _model;  // the observer may replace the model
        DispatchEvent([&](const IItemViewObserver& observer) {
            if (const auto* typed = dynamic_cast<const TObserver*>(&observer)) action(*typed, *model);
        });
    }

private:
    std::function<void(std::shared_ptr<IItem>)> _onModelUpdated;
    bool _initialized = false;
    std::shared_ptr<TModel> _model;
};

}  // namespace Orvane
