/*
 * Runs the main menu and builds its scene. The builder given to the scene manager creates the
 * canvas, the MenuScene component and the buttons, then stores the references that Awake reads. A
 * button press goes through a handler, which reports it and passes a static coroutine to Start;
 * the gold bar's plus skips the report. The coroutines share one busy mark: Start sets it, and a
 * guard inside each coroutine clears it when that coroutine ends. Services are injected in Awake.
 */
#include "screens/menu/MenuScene.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "gameplay/contracts/ILevelService.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/UiArt.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/dialogs/InfoDialog.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/analytics/ClickEvent.h"
#include "screens/dialogs/common/SettingsDialog.h"
#include "screens/hud/BalanceBar.h"
#include "screens/hud/BalanceBarTemplate.h"
#include "screens/shop/ShopDialog.h"
#include "screens/splash/ServiceExtensions.h"

namespace App {
namespace {

// Awake reads this item's gain for the button's label and AdsRoutine purchases the same item after
// the ad, so the amount shown and the reward come from one store entry.
constexpr const char* AdGoldItem = "ad_gold_menu";
constexpr const char* GoldItem = "gold";
constexpr const char* PieceItem = "piece_upgrade";

}  // namespace

// Lists the fields that ResolveInjection fills in Awake; a service member added to the class needs
// a row here as well.
void MenuScene::DeclareInjections(Orvane::InjectTable<MenuScene>& table) {
    table.Field(&MenuScene::_adsManager, "")
        .Field(&MenuScene::_analyticsManager, "")
        .Field(&MenuScene::_audioManager, "")
        .Field(&MenuScene::_dialogManager, "")
        .Field(&MenuScene::_levelService, "")
        .Field(&MenuScene::_logManager, "")
        .Field(&MenuScene::_sceneLoader, "")
        .Field(&MenuScene::_storeManager, "")
        .Field(&MenuScene::_canvasManager, "");
}

void MenuScene::Awake() {
    if (!_initialized) {
        _initialized = true;
        Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    }
    if (_analyticsManager) _analyticsManager->PushScreen("menu_scene");
    if (_canvasManager && _layout.canvas) _canvasManager->PushCanvas(*_layout.canvas);
    // Set before the store calls below, which can throw: OnDestroy then still pops the screen and
    // canvas pushed above.
    _pushed = true;
    Orvane::AudioManagerExtensions::PlayMusic(_audioManager, Audio::Menu, 1.0f);

    const engine::Ref<MenuScene> self(*this);
    if (GoldBar* bar = _layout.goldBar.Get()) {
        bar->GetGameObject().SetActive(true);
        bar->PlusPressedCallback = [self] {
            if (MenuScene* menu = self.Get()) menu->OnGoldPlusPressed();
        };
    }
    // The listener is told of both directions, and only the return to the foreground matters here.
    // The subscription is kept in _background so that OnDestroy can end it.
    _background = engine::Application::AddBackgroundListener([self](bool inBackground) {
        if (MenuScene* menu = self.Get(); menu != nullptr && !inBackground) menu->OnForeground();
    });
    // Fails when the store has no "ad_gold_menu" with a gold gain; the set-up stops here then.
    if (_storeManager == nullptr) throw std::runtime_error("Cannot find the requested service: IStoreManager");
    const std::int32_t adGold = Orvane::StoreManagerExtensions::GetGain(*_storeManager, AdGoldItem, GoldItem);
    if (engine::UIText* label = _layout.adGoldText.Get()) label->SetText("+" + std::to_string(adGold));
}

// The subscription ends first, even if Awake never got as far as its pushes. Clearing _pushed
// keeps a second call from popping a screen or canvas that belongs to someone else.
void MenuScene::OnDestroy() {
    _background.Reset();
    if (!_pushed) return;
    _pushed = false;
    if (_analyticsManager) _analyticsManager->PopScreen();
    if (_canvasManager && _layout.canvas) _canvasManager->PopCanvas();
}

// Shows an ad on return to the app, but not to a player whose highest level is still 1; from 2 on
// it is shown. It does not look at the busy mark and does not set it.
void MenuScene::OnForeground() {
    if (_levelService && _adsManager && _levelService->MaxLevel() > 1)
        engine::Forget(Orvane::AdsManagerExtensions::ShowAppOpenAd(*_adsManager), "app-open ad");
}

// Without a store the amount is dropped silently; AddPiece behaves the same way.
void MenuScene::AddGold(int value) {
    if (_storeManager) _storeManager->AddBalance(GoldItem, value);
}

void MenuScene::AddPiece(int value) {
    if (_storeManager) _storeManager->AddBalance(PieceItem, value);
}

// The caller's location is a default argument, so it is taken where Press is called and the log
// names the button's handler instead of this method. The log and the analytics event are each
// skipped when their service is absent.
void MenuScene::Press(std::string_view button, std::source_location caller) {
    if (_logManager) _logManager->Log({}, caller);
    if (_analyticsManager) {
        ClickEvent click;
        click.Button = std::string(button);
        Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, click);
    }
    Orvane::AudioManagerExtensions::PlaySound(_audioManager, Audio::Click, 1.0f);
}

// The mark is set before the routine is called, because a routine may finish before Forget
// returns. Its guard would then already have cleared the mark, and setting it afterwards would
// leave the menu ignoring presses.
bool MenuScene::Start(engine::Task<> (*routine)(engine::Ref<MenuScene>)) {
    if (_busy) return false;
    _busy = true;
    engine::Forget(routine(engine::Ref<MenuScene>(*this)), "menu button");
    return true;
}

// The busy test comes before Press, so an ignored press is not logged, counted or heard; Start
// alone would refuse the routine but come too late for that.
void MenuScene::OnSettingsButtonPressed() {
    if (_busy) return;
    Press("settings");
    Start(&MenuScene::SettingsRoutine);
}

void MenuScene::OnAdsButtonPressed() {
    if (_busy) return;
    Press("ads");
    Start(&MenuScene::AdsRoutine);
}

void MenuScene::OnPlayButtonPressed() {
    if (_busy) return;
    Press("play");
    Start(&MenuScene::PlayRoutine);
}

void MenuScene::OnGoldPlusPressed() {
    if (_busy) return;
    Start(&MenuScene::GoldShopRoutine);
}

void MenuScene::OnShopButtonPressed() {
    if (_busy) return;
    Press("shop");
    Start(&MenuScene::ShopRoutine);
}

namespace {

// Clears the menu's busy mark when a routine ends, however it ends (the menu may be gone).
template <class T>
T& Require(const std::shared_ptr<T>& service, const char* name) {
    // The exception names the missing service. Thrown inside a routine it unwinds past the
    // BusyGuard, so the menu accepts presses again.
    if (service == nullptr) throw std::runtime_error(std::string("Cannot find the requested service: ") + name);
    return *service;
}

// The reference is weak because a routine can outlive its menu. The clearing step is passed in as
// a function since _busy is private: the lambdas are written inside MenuScene's members and may
// touch it, while this struct may not.
struct BusyGuard {
    engine::Ref<MenuScene> menu;
    std::function<void(MenuScene&)> clear;
    ~BusyGuard() {
        if (MenuScene* m = menu.Get()) clear(*m);
    }
};

}  // namespace

// The routines are static and take a weak reference instead of using this, which would dangle if
// the menu were destroyed during an await. The menu stays busy until the dialog's Show completes.
engine::Task<> MenuScene::SettingsRoutine(engine::Ref<MenuScene> self) {
    BusyGuard guard{self, [](MenuScene& m) { m._busy = false; }};
    auto& dialog =
        Orvane::DialogManagerExtensions::CreateDialog<SettingsDialog>(Require(self->_dialogManager, "IDialogManager"));
    co_await dialog.Show();
}

engine::Task<> MenuScene::AdsRoutine(engine::Ref<MenuScene> self) {
    BusyGuard guard{self, [](MenuScene& m) { m._busy = false; }};
    // Local copies keep the services alive through the ad, so a completed ad is paid out even if
    // the menu has gone by then.
    const auto ads = self->_adsManager;
    const auto store = self->_storeManager;
    const auto dialogs = self->_dialogManager;
    // All three are checked before the ad starts, so nobody watches an ad whose reward or notice
    // could not follow.
    Require(ads, "IAdsManager");
    Require(store, "IStoreManager");
    Require(dialogs, "IDialogManager");
    const Orvane::AdShowResult result = co_await Orvane::AdsManagerExtensions::ShowRewardedAd(*ads);
    if (result.first == Orvane::AdResult::Completed) {
        (void)Orvane::StoreManagerExtensions::Purchase(*store, AdGoldItem);
        co_return;
    }
    // The notice belongs to the menu, so it is dropped if the menu went away during the ad.
    // Otherwise it shows the text that came with the result.
    if (!self) co_return;
    auto& notice = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*dialogs);
    notice.SetContent(result.second);
    co_await notice.Show();
}

engine::Task<> MenuScene::PlayRoutine(engine::Ref<MenuScene> self) {
    BusyGuard guard{self, [](MenuScene& m) { m._busy = false; }};
    // Opening the level can destroy this menu, so the scene manager is held locally and the level
    // number is read before the await.
    const auto scenes = self->_sceneLoader;
    Require(scenes, "ISceneManager");
    const int level = Require(self->_levelService, "App.ILevelService").MaxLevel();
    co_await ServiceExtensions::OpenLevel(*scenes, level, ILevelService::GameMode::Story);
}

// The guard lives in this frame and not in OpenShop, so the menu stays busy until the shop's Show
// has completed.
engine::Task<> MenuScene::ShopRoutine(engine::Ref<MenuScene> self) {
    BusyGuard guard{self, [](MenuScene& m) { m._busy = false; }};
    co_await OpenShop(self, false);
}

engine::Task<> MenuScene::GoldShopRoutine(engine::Ref<MenuScene> self) {
    BusyGuard guard{self, [](MenuScene& m) { m._busy = false; }};
    co_await OpenShop(self, true);
}

engine::Task<> MenuScene::OpenShop(engine::Ref<MenuScene> self, bool goldTab) {
    auto& shop =
        Orvane::DialogManagerExtensions::CreateDialog<ShopDialog>(Require(self->_dialogManager, "IDialogManager"));
    shop.ShowTab(goldTab ? ShopDialog::TabType::Gold : ShopDialog::TabType::Gem);
    co_await shop.Show();
}

void MenuScene::Register() {
    engine::SceneManager::Register(SceneName, [] {
        using engine::Color;
        using engine::RectDef;
        using engine::UIBuilder;
        engine::GameObject& root = engine::GameObject::Create("MenuCanvas");
        engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        engine::Transform& parent = root.GetTransform();
        UIBuilder::Panel("Background", parent, RectDef::Fill(), Color::FromBytes(28, 44, 36));
        UIBuilder::Panel("Ground", parent, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 180.0f}},
                         Color::FromBytes(52, 72, 48));
        UIBuilder::Label("Title", parent, RectDef::At({0.0f, -150.0f}, {900.0f, 160.0f}, {0.5f, 1.0f}), "TANKS", 128.0f,
                         Color::FromBytes(240, 210, 110));

        auto& menu = root.AddComponent<MenuScene>();
        const engine::Ref<MenuScene> self(menu);
        // Copies the weak reference and the handler into the listener, which outlives this
        // builder. The button lambda below captures by reference instead, which is fine only
        // because it is called while the builder runs.
        auto bind = [self](void (MenuScene::*handler)()) {
            return [self, handler] {
                if (MenuScene* m = self.Get()) (m->*handler)();
            };
        };
        auto button = [&](std::string name, const RectDef& rect, std::string_view sprite, Color fallback,
                          std::string caption, float size, void (MenuScene::*handler)()) -> engine::Button& {
            engine::Button& b =
                UIBuilder::TextButton(std::move(name), parent, rect, fallback, std::move(caption), size);
            // With art found, the colour is set to white so that the fallback colour does not tint
            // the sprite; without it the button keeps the plain fallback.
            if (const engine::Sprite* art = Orvane::UiArt::Find(sprite)) {
                auto* image = b.GetGameObject().GetComponent<engine::Image>();
                image->SetSprite(*art);
                image->SetBorder(12);
                image->SetColor(Color::White());
            }
            b.AddClickListener(bind(handler));
            return b;
        };

        // The gold balance, counting to each new balance; its plus opens the gold shop.
        GoldBar& gold = BalanceBarTemplate::Add<GoldBar>(
            "GoldBar", parent, RectDef::At({-190.0f, -60.0f}, {300.0f, 70.0f}, {1.0f, 1.0f}), "coin");

        button("SettingsButton", RectDef::At({120.0f, -60.0f}, {200.0f, 70.0f}, {0.0f, 1.0f}), "button_blue",
               Color::FromBytes(70, 128, 210), "Settings", 30.0f, &MenuScene::OnSettingsButtonPressed);
        button("PlayButton", RectDef::At({0.0f, -30.0f}, {360.0f, 120.0f}), "button_green",
               Color::FromBytes(76, 160, 80), "PLAY", 64.0f, &MenuScene::OnPlayButtonPressed);
        button("ShopButton", RectDef::At({-150.0f, -190.0f}, {260.0f, 90.0f}), "button_blue",
               Color::FromBytes(70, 128, 210), "Shop", 40.0f, &MenuScene::OnShopButtonPressed);
        // This button is kept in a variable because two labels are attached to it: the amount,
        // which Awake overwrites with the store's gain, and a fixed caption.
        engine::Button& ads = button("AdsButton", RectDef::At({150.0f, -190.0f}, {260.0f, 90.0f}), "button_gold",
                                     Color::FromBytes(226, 172, 64), "", 40.0f, &MenuScene::OnAdsButtonPressed);
        engine::UIText& adGold =
            UIBuilder::Label("AdGoldText", ads.GetGameObject().GetTransform(),
                             RectDef::At({0.0f, 12.0f}, {240.0f, 50.0f}), "+0", 36.0f, Color::FromBytes(40, 30, 16));
        UIBuilder::Label("AdCaption", ads.GetGameObject().GetTransform(), RectDef::At({0.0f, -24.0f}, {240.0f, 30.0f}),
                         "free gold (ad)", 22.0f, Color::FromBytes(60, 40, 16));

        // Has to happen before Awake runs: with an empty layout Awake would push no canvas, leave
        // the gold bar's plus unconnected and never update the amount.
        menu.SetLayout({canvas, gold, adGold});
    });
}

}  // namespace App
