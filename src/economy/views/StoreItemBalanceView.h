#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "economy/IStoreItem.h"
#include "economy/views/AbstractItemView.h"
#include "platform/anim/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

namespace Orvane {

// A counter that follows one item's balance: while it syncs, a change of the balance counts on
// screen to the new value over AnimationDuration seconds (a second change restarts the count from
// the value shown).
class StoreItemBalanceView final : public AbstractItemView<IStoreItem, IStoreItemBalanceViewObserver>,
                                   public virtual IStoreItemBalanceView {
public:
    // The icon and format of an item, used when no view configuration is set.
    struct ConfigLegacy {
        std::shared_ptr<const IItem> item;
        engine::Sprite sprite;
        std::string balanceFormat;
    };
    struct Parts {
        engine::Button* selectButton = nullptr;
        engine::Image* icon = nullptr;
        engine::UIText* balanceText = nullptr;
    };
    // Set by the template before the view is created.
    void SetParts(const Parts& parts);
    void SetLegacyConfigs(std::vector<ConfigLegacy> configs) {
        _configs = std::move(configs);
        _configLegacy.reset();
    }

    [[nodiscard]] std::shared_ptr<const IItemViewConfig> Config() const override { return _config; }
    void SetConfig(std::shared_ptr<const IItemViewConfig> config) override;
    [[nodiscard]] bool IsAutoSyncBalance() const override { return _isAutoSyncBalance; }
    void SetIsAutoSyncBalance(bool value) override { _isAutoSyncBalance = value; }
    [[nodiscard]] float AnimationDuration() const override { return _animationDuration; }
    void SetAnimationDuration(float seconds) override { _animationDuration = seconds; }
    [[nodiscard]] float DisplayBalance() const override { return _displayBalance; }
    [[nodiscard]] std::int32_t Balance() const override { return _balance; }
    void SetBalance(std::int32_t balance, bool animating) override;
    void SetFormat(std::string format) override;

protected:
    void Initialize() override;
    void UpdateModel(const std::shared_ptr<IStoreItem>& model) override;
    void OnDestroy() override;

private:
    void Redraw();
    void UpdateBalance(bool animating);
    void WriteText();

    std::vector<ConfigLegacy> _configs;
    engine::Ref<engine::Button> _selectButton;
    bool _isAutoSyncBalance = true;
    float _animationDuration = 0.0f;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _balanceText;
    ObserverHandle _handle;
    std::optional<std::size_t> _configLegacy;  // the entry of _configs in use
    std::string _format;
    engine::Tween _tween;
    std::shared_ptr<const IItemViewConfig> _config;
    float _displayBalance = 0.0f;
    std::int32_t _balance = 0;
};

}  // namespace Orvane
