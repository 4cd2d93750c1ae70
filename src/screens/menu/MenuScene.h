#pragma once

#include <memory>
#include <source_location>
#include <string_view>

#include "core/services/InjectTable.h"
#include "platform/core/Application.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Canvas;
class UIText;
}  // namespace engine

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class ICanvasManager;
class IDialogManager;
class ILogManager;
class ISceneManager;
class IStoreManager;
}  // namespace Orvane

namespace App {

class GoldBar;
class ILevelService;

// The main menu between levels: the menu music, the gold balance, free gold for a rewarded ad,
// and the settings, shop and play buttons. Play opens the first story level not yet completed.
//
// A button's routine (a dialog, an ad, the level load) runs on its own; while one runs, presses
// on every menu button are ignored, so a double press on Play loads one level.
class MenuScene final : public engine::Component {
public:
    static constexpr const char* SceneName = "MenuScene";

    // Button handlers ("settings", "ads", "play", "shop").
    void OnSettingsButtonPressed();
    void OnAdsButtonPressed();
    void OnPlayButtonPressed();
    void OnShopButtonPressed();
    // The gold bar's plus: the shop on its gold tab (no click of its own).
    void OnGoldPlusPressed();
    // Add to the "gold" and "piece_upgrade" balances.
    void AddGold(int value);
    void AddPiece(int value);

    // Whether a button's routine is running.
    [[nodiscard]] bool IsBusy() const noexcept { return _busy; }

    // Template fields, set by the scene's builder.
    struct Layout {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<GoldBar> goldBar;
        engine::Ref<engine::UIText> adGoldText;
    };
    void SetLayout(Layout layout) { _layout = std::move(layout); }
    [[nodiscard]] const Layout& GetLayout() const noexcept { return _layout; }

    // Registers the scene SceneName.
    static void Register();

    static void DeclareInjections(Orvane::InjectTable<MenuScene>& table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Log, ClickEvent and click sound of a press.
    void Press(std::string_view button, std::source_location caller = std::source_location::current());
    // Runs routine as the one menu routine; ignored (false) while another runs.
    bool Start(engine::Task<> (*routine)(engine::Ref<MenuScene>));
    void OnForeground();

    static engine::Task<> SettingsRoutine(engine::Ref<MenuScene> self);
    static engine::Task<> AdsRoutine(engine::Ref<MenuScene> self);
    static engine::Task<> PlayRoutine(engine::Ref<MenuScene> self);
    static engine::Task<> ShopRoutine(engine::Ref<MenuScene> self);
    static engine::Task<> GoldShopRoutine(engine::Ref<MenuScene> self);
    static engine::Task<> OpenShop(engine::Ref<MenuScene> self, bool goldTab);

    Layout _layout;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<ILevelService> _levelService;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::ISceneManager> _sceneLoader;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    std::shared_ptr<Orvane::ICanvasManager> _canvasManager;
    bool _initialized = false;
    bool _pushed = false;  // screen and canvas pushed, so destruction pops them
    bool _busy = false;
    engine::BackgroundSubscription _background;
};

}  // namespace App
