#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "presentation/dialogs/Dialog.h"

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class ILogManager;
class ISceneManager;
}  // namespace Orvane

namespace App {

class GemBar;
class GoldBar;
class ItemShopTab;

// The shop: gems, gold packs and boosters on three tabs, with the gold and gem balances on top.
// Callers choose a tab with ShowTab right after creating it; it has no result and closes with
// its own close button.
class ShopDialog final : public Orvane::Dialog<> {
public:
    enum class TabType : std::int32_t { Gem = 0, Gold = 1, Booster = 2 };

    // The base of the tab contents: shown only while its tab is selected.
    class ShopLayer : public engine::Component {
    public:
        virtual void SetActive(bool active) = 0;
        [[nodiscard]] ShopDialog* GetShopDialog() const { return _shopDialog.Get(); }
        void SetShopDialog(ShopDialog* dialog) { _shopDialog = dialog; }

    private:
        engine::Ref<ShopDialog> _shopDialog;
    };

    static constexpr std::string_view TemplatePath = "App/Prefabs/Dialogs/ShopDialog";

    // Set by the template's builder: the tab buttons and their contents in tab order.
    void SetTemplate(engine::RectTransform& layer, std::vector<engine::Ref<ItemShopTab>> tabs,
                     std::vector<engine::Ref<ShopLayer>> layers, GoldBar& goldBar, GemBar& gemBar);

    [[nodiscard]] TabType SelectedTab() const noexcept { return _selectedTab; }
    void SetSelectedTab(TabType tab) { ShowTab(tab); }
    // Shows only that tab's content and marks only its button.
    void ShowTab(TabType tab);

    // The close button.
    void OnBtnMenuClicked();
    // Adds gold through the store of the process-wide locator.
    static void AddGold(int value);

    static void DeclareInjections(Orvane::InjectTable<ShopDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _dialogLayer;
    std::vector<engine::Ref<ItemShopTab>> _tabItems;
    std::vector<engine::Ref<ShopLayer>> _layerShop;
    engine::Ref<GoldBar> _goldBar;
    engine::Ref<GemBar> _gemBar;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::ISceneManager> _sceneLoader;  // injected, unused
    TabType _selectedTab = TabType::Gem;
};

}  // namespace App
