/*
 * Runs one play of a level, from the stage banner to the result dialogs and on to the next scene.
 * Awake connects the services and subscribes to the level host, LoadLevel prepares the run, and
 * ShowFlows plays the banner and shows the controls; host callbacks then start the completion or
 * failure coroutines. Leaving loads another scene, which destroys this screen, so a coroutine
 * checks its Ref after an await before touching members again. The host's pause flag, shared by
 * banner, dialogs and Update, decides whether time counts.
 */
#include "screens/level/LevelScene.h"
#include "screens/splash/ServiceExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/log/ILogManager.h"
#include "core/services/Exceptions.h"
#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/config/ILevelConfig.h"
#include "gameplay/contracts/IHeroSkinManager.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/contracts/ISkinInfo.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/input/BridgeMoveController.h"
#include "gameplay/input/KeyboardInputDetector.h"
#include "gameplay/input/MultipleInputDetector.h"
#include "gameplay/input/TouchInputDetector.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/world/IMapManager.h"
#include "meta/Constant.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/DialogResult.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/scenes/ISceneManager.h"
#include "presentation/widgets/JoystickView.h"
#include "screens/analytics/PlayEvents.h"
#include "screens/dialogs/common/GameDialogSteps.h"
#include "screens/dialogs/level/LevelCompletedDialog.h"
#include "screens/dialogs/level/LevelFailedDialog.h"
#include "screens/dialogs/level/NotEnoughDialog.h"
#include "screens/dialogs/level/PauseDialog.h"
#include "screens/dialogs/level/ReviveDialog.h"
#include "screens/hud/ButtonControllerView.h"
#include "screens/shop/ShopDialog.h"

namespace App {
namespace {

// A function-local static, so the callback is built on first use and outlives each screen; a level
// change replaces the screen but keeps the reporter.
std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}

// Kept outside the screen so the reason can still be read after the screen is gone. LoadLevel
// writes it on a refused level and clears it on a good one.
std::string& UnplayableText() {
    static std::string text;
    return text;
}

// One decimal place, so 12.34 gives "12.3". snprintf cuts a number too long for the buffer instead
// of writing past it.
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The hero's input reads a control button through this; a button gone with its scene reads as
// never pressed.
class ControlButton final : public IButtonController {
public:
    // The type is stored apart from the view, so Type() still answers after the button has been
    // destroyed.
    ControlButton(engine::Ref<ButtonControllerView> view, ButtonControllerType type)
        : _view(std::move(view)), _type(type) {}
    [[nodiscard]] ButtonControllerType Type() const override { return _type; }
    [[nodiscard]] bool IsPressed() const override { return _view && _view->IsPressed(); }
    void SetIsPressed(bool value) override {
        // A write to a destroyed button is dropped.
        if (ButtonControllerView* view = _view.Get()) view->SetIsPressed(value);
    }

private:
    engine::Ref<ButtonControllerView> _view;
    ButtonControllerType _type;
};

// A screen part that was not set gives a null controller, not a ControlButton around an empty
// reference. The view is read here once for its type.
std::shared_ptr<IButtonController> Bridge(const engine::Ref<ButtonControllerView>& view) {
    if (!view) return nullptr;
    return std::make_shared<ControlButton>(view, view->Type());
}

// Does for the free template below what Report does for members. Levels count from 0 inside and
// from 1 in the text, so level 0 is told as "level 1".
void Tell(const LevelScene& screen, const std::string& text) {
    if (Reporter()) Reporter()("level " + std::to_string(screen.Level() + 1) + text);
}

// Shows the dialog, says so, and answers its result once it has hidden; none when the screen or
// the dialog was destroyed first (a routine of a replaced screen stops there).
template <class T>
engine::Task<std::optional<std::decay_t<decltype(std::declval<T&>().Result())>>> Answer(engine::Ref<LevelScene> self,
                                                                                        T& created, std::string what,
                                                                                        std::string detail = {}) {
    // Taken before the first await, because the plain reference cannot show whether the dialog
    // still exists afterwards. The strings and the screen's Ref are passed by value so that the
    // coroutine frame owns them across its suspensions.
    const engine::Ref<T> dialog(created);
    if (self) Tell(*self, ": " + what + " shown" + detail);
    co_await created.Show();
    // Checked after each of the two awaits: either object can be destroyed while the routine is
    // suspended, and the next step uses the dialog.
    if (!self || !dialog) co_return std::nullopt;
    co_await Orvane::DialogExtensions::Wait(*dialog);
    if (!self || !dialog) co_return std::nullopt;
    try {
        co_return dialog->Result();
    } catch (const Orvane::Exception&) {
        // Destroyed with its scene, without an answer.
        co_return std::nullopt;
    }
}

// The switch has no default, so compilers that check enum switches can point out a missing
// enumerator. A value outside the enum falls through to its number.
std::string Name(PauseDialogResult result) {
    switch (result) {
        case PauseDialogResult::Continue:
            return "Continue";
        case PauseDialogResult::Restart:
            return "Restart";
        case PauseDialogResult::GoToMenu:
            return "GoToMenu";
    }
    return std::to_string(static_cast<int>(result));
}

std::string Name(LevelFailedDialogResult result) {
    switch (result) {
        case LevelFailedDialogResult::Retry:
            return "Retry";
        case LevelFailedDialogResult::Close:
            return "Close";
    }
    return std::to_string(static_cast<int>(result));
}

std::string Name(NotEnoughDialogResult result) {
    switch (result) {
        case NotEnoughDialogResult::Close:
            return "Close";
        case NotEnoughDialogResult::GoToShop:
            return "GoToShop";
        case NotEnoughDialogResult::WatchAds:
            return "WatchAds";
    }
    return std::to_string(static_cast<int>(result));
}

std::string Name(Orvane::DialogResult result) {
    // Indexed by the enum's numeric value, so the order here has to follow it; an inserted
    // enumerator would shift the names after it.
    static constexpr const char* Names[] = {"Close", "Play", "Continue", "Next",   "Restart",
                                            "Back",  "Ads",  "Buy",      "TimeOut"};
    const auto index = static_cast<std::size_t>(result);
    // A negative value turns into a huge index in the cast and so also takes the number branch.
    return index < std::size(Names) ? Names[index] : std::to_string(static_cast<int>(result));
}

const engine::Color ClockWarning{1.0f, 0.0f, 0.0f, 1.0f};
// Compared with whole seconds, inclusive: the clock changes colour once the floored time reads 10,
// which is just under 11 seconds left.
constexpr int ClockWarningSeconds = 10;
// OnDestroy pops exactly these names, so the list has to match the parameters LoadLevel pushes.
constexpr const char* AnalyticsParameterNames[] = {"level", "mode", "level_id", "revive_count"};

}  // namespace

LevelScene::LevelScene(LevelSceneParts parts) : _parts(std::move(parts)) {}

// The observers, analytics parameters and canvas are released in OnDestroy; nothing is undone
// here.
LevelScene::~LevelScene() = default;

// ResolveInjection in Awake fills the fields listed here, so a new service member needs a row as
// well.
void LevelScene::DeclareInjections(Orvane::InjectTable<LevelScene>& table) {
    table.Field(&LevelScene::_adsManager, "")
        .Field(&LevelScene::_analyticsManager, "")
        .Field(&LevelScene::_audioManager, "")
        .Field(&LevelScene::_dialogManager, "")
        .Field(&LevelScene::_levelService, "")
        .Field(&LevelScene::_logManager, "")
        .Field(&LevelScene::_sceneLoader, "")
        .Field(&LevelScene::_storeManager, "")
        .Field(&LevelScene::_heroSkinManager, "")
        .Field(&LevelScene::_canvasManager, "");
}

// Replaces the reporter for all level screens at once; an empty function turns the reports off.
void LevelScene::SetEventReporter(std::function<void(const std::string&)> reporter) {
    Reporter() = std::move(reporter);
}

// A reference to the shared text, so its content changes with the next LoadLevel; copy it to keep
// it.
const std::string& LevelScene::Unplayable() { return UnplayableText(); }

// The text brings its own leading space or colon, since it is joined directly to the prefix: "
// failing" gives "level 1 failing".
void LevelScene::Report(const std::string& text) const {
    if (Reporter()) Reporter()(Prefix() + text);
}

std::string LevelScene::Prefix() const { return "level " + std::to_string(_level + 1); }

LevelView* LevelScene::Host() const { return _parts.levelView.Get(); }

// A missing host counts as paused. Update relies on this: once it is past the check, it can use
// Host() without testing it.
bool LevelScene::IsPaused() const {
    const LevelView* host = Host();
    return host == nullptr || host->IsPaused();
}

void LevelScene::SetIsPaused(bool value) {
    LevelView* host = Host();
    if (host == nullptr) return;
    // Reported only on the change from paused to running, so a repeated resume stays silent. The
    // old state has to be read before it is overwritten below.
    if (host->IsPaused() && !value) Report(" in play");
    host->SetIsPaused(value);
}

void LevelScene::SetControllerVisible(bool visible) {
    if (engine::RectTransform* layer = _parts.controllerLayer.Get()) layer->GetGameObject().SetActive(visible);
}

void LevelScene::Awake() {
    // Guards against resolving the services a second time if Awake runs again.
    if (!_initialized) {
        Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
        _initialized = true;
    }
    if (_analyticsManager) {
        _analyticsManager->PushScreen("level_scene");
        // Records that the push happened, so OnDestroy pops only what this screen pushed. The
        // canvas flag below works the same way.
        _screenPushed = true;
    }
    if (_canvasManager && _parts.canvas) {
        _canvasManager->PushCanvas(*_parts.canvas);
        _canvasPushed = true;
    }
    // The level host steps the physics itself, with its fixed step.
    engine::Physics2D::SetSimulationMode(engine::SimulationMode2D::Script);
    engine::Physics2D::SetGravity({0.0f, 0.0f});
    // The controls stay hidden until ShowFlows shows them after the banner.
    SetControllerVisible(false);
    // The fire button has no stock to count; the others show theirs.
    if (ButtonControllerView* fire = _parts.bombButton.Get()) fire->SetIsCounterVisible(false);
    for (ButtonControllerView* button :
         {_parts.shieldButton.Get(), _parts.grenadeButton.Get(), _parts.changeSkinButton.Get()}) {
        if (button != nullptr) button->SetIsCounterVisible(true);
    }

    // Must be read before the first ShowClock, which may already tint the clock with the warning
    // colour; read later, the normal colour could be lost.
    if (const engine::UIText* clock = _parts.timeText.Get()) _clockColor = clock->GetColor();
    LevelView* host = Host();
    // Most methods tolerate a missing host, but the observers below need its manager and LoadLevel
    // uses it unchecked, so a wrongly assembled screen stops here.
    if (host == nullptr) throw std::logic_error("LevelScene needs its level host: set LevelSceneParts::levelView");
    // The callbacks capture this screen by plain pointer. They stay valid because OnDestroy
    // disposes the handle that holds the subscription.
    LevelObserver observer;
    observer.LevelExitTriggered = [this] {
        if (_level == 0) ShowTutorial(4.0f, {CharacterDialog::WalkThroughTheGate});
    };
    observer.StatsChanged = [this] { UpdateStats(); };
    // Completing and failing come as two steps: the first hides the controls, the second starts
    // the coroutine with the dialogs. ReviveLevel shows the controls again when play goes on.
    observer.LevelCompleting = [this] {
        Report(" completing");
        SetControllerVisible(false);
    };
    observer.LevelCompleted = [this](CompleteReason reason) {
        Report(" completed (" + ToString(reason) + ") in " + Seconds(_elapsed) + " s");
        // An observer callback cannot await, so the coroutine is started and left to run by
        // itself; the text names it.
        engine::Forget(CompleteLevel(reason), "LevelScene.CompleteLevel");
    };
    observer.LevelFailing = [this] {
        Report(" failing");
        SetControllerVisible(false);
    };
    observer.LevelFailed = [this](FailureReason reason) {
        Report(" failed (" + ToString(reason) + ") in " + Seconds(_elapsed) + " s");
        engine::Forget(FailLevel(reason), "LevelScene.FailLevel");
    };
    observer.TimeRemaining1Min = [this] { Report(": one minute left"); };
    observer.OnUpgradePieceCollected = [this] {
        // Goes into the store balance at once, one per piece, and no later step here takes it back
        // if the level is failed.
        if (_storeManager) _storeManager->AddBalance("piece_upgrade", 1);
    };
    observer.OnCameraSizeChanged = [this](float width, float height) { FitPanels(width, height); };
    observer.OnMonsterDie = [this] {
        RefreshEnemyText();
        if (const LevelView* h = Host()) Report(": enemy destroyed, " + std::to_string(h->RemainMonster()) + " left");
    };
    _handle.AddObserver(host->ObserverManager(), std::move(observer));

    _background =
        engine::Application::AddBackgroundListener([this](bool inBackground) { OnBackgroundChanged(inBackground); });
}

void LevelScene::OnDestroy() {
    // The subscriptions go first, so that no host or background callback reaches this screen while
    // the rest is taken down.
    _handle.Dispose();
    _background.Reset();
    // The host may be gone already: the banner's end must not run.
    _introTween.Kill(false);
    // Only a Story load with analytics sets this flag; other modes pushed no parameters and pop
    // none.
    if (_parametersPushed && _analyticsManager) {
        for (const char* name : AnalyticsParameterNames) _analyticsManager->PopParameter(name);
        _parametersPushed = false;
    }
    if (_screenPushed && _analyticsManager) _analyticsManager->PopScreen();
    _screenPushed = false;
    if (_canvasPushed && _canvasManager) _canvasManager->PopCanvas();
    _canvasPushed = false;
}

// Called by Open on the new screen, after Awake has filled the services and before ShowFlows. It
// leaves the level paused, whether it can be played or not.
void LevelScene::LoadLevel(int level, ILevelService::GameMode mode) {
    if (_logManager) _logManager->Log();
    _level = level;
    _mode = mode;
    _reviveCount = 0;
    // Takes the stored id and leaves the next one behind, so each load gets its own id, a restart
    // of the same level included: with 41 stored, this run is 41 and the next is 42.
    _levelId = _levelService->CurrentLevelId();
    _levelService->SetCurrentLevelId(_levelId + 1);
    if (mode == ILevelService::GameMode::Story && _analyticsManager) {
        _analyticsManager->PushParameter("level", _level);
        _analyticsManager->PushParameter("mode", static_cast<std::int32_t>(mode));
        _analyticsManager->PushParameter("level_id", _levelId);
        _analyticsManager->PushParameter("revive_count", 0);
        _parametersPushed = true;
        Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, PlayStartEvent());
        // Limits the event names that contain a level number. The number counts from 0 here,
        // unlike in the reports: the first level sends conv_play_start_0.
        if (_level < MaxTrackingLevel) {
            Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager,
                                                         engine::Format("conv_play_start_{0}", _level));
        }
    }

    std::vector<std::shared_ptr<IInputDetector>> detectors;
    detectors.push_back(std::make_shared<KeyboardInputDetector>());
    engine::Ref<Orvane::JoystickView> joystick = _parts.joystick;
    // The stick is looked up at each reading through a Ref held by the lambda, so a joystick that
    // was never set or is already destroyed reads as no movement.
    auto move = std::make_shared<BridgeMoveController>([joystick] {
        const Orvane::JoystickView* stick = joystick.Get();
        return stick != nullptr ? stick->Direction() : engine::Vector2{0.0f, 0.0f};
    });
    detectors.push_back(std::make_shared<TouchInputDetector>(move, Bridge(_parts.bombButton),
                                                             Bridge(_parts.shieldButton), Bridge(_parts.grenadeButton),
                                                             Bridge(_parts.changeSkinButton)));
    LevelView& host = *Host();
    const auto config = host.LevelConfigFor(level, mode);
    // An empty text means the level can be played. The steps below add their reasons to it, and
    // each later step runs only if nothing has been found.
    std::string problem = config == nullptr ? "there is no level to play" : "";
    if (config != nullptr && _parts.levelCheck) {
        // All findings are kept, joined by semicolons: "a" and "b" become "a; b".
        for (const auto& text : _parts.levelCheck(*config)) problem += (problem.empty() ? "" : "; ") + text;
    }
    if (problem.empty()) {
        try {
            // An exception during loading becomes the problem text, so it ends in the same branch
            // as a failed check instead of leaving LoadLevel.
            host.LoadLevel(level, mode, std::make_shared<MultipleInputDetector>(std::move(detectors)));
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (!problem.empty()) {
        // Nothing of this level runs: the run has nothing to play.
        SetIsPaused(true);
        const auto map = config != nullptr ? config->TileMap() : nullptr;
        // Adds the map's name when there is one, so the message can read "level 3 (name) cannot be
        // played: ...".
        const std::string file = map != nullptr && !map->Name().empty() ? " (" + map->Name() + ")" : "";
        UnplayableText() = Prefix() + file + " cannot be played: " + problem;
        if (Reporter()) Reporter()(UnplayableText());
        return;
    }
    // The text is shared between screens. Left over from an earlier refused level, it would make
    // ShowIntro return at once, and this level would never be unpaused.
    UnplayableText().clear();

    UpdateStats();
    RefreshEnemyText();
    // The level's full time under the stage banner, rather than the template's 0:00.
    ShowClock();
    // Held until the banner ends, so neither the banner nor the wait before it counts as play
    // time.
    SetIsPaused(true);
    _elapsed = 0.0f;
    // The hero's current skin decides how many revives are free. They are added to the fixed
    // number of offers, so a skin with 2 free revives allows two more revive dialogs than a skin
    // with none.
    _reviveCounterFree = _heroSkinManager->GetInfo(_heroSkinManager->CurrentSkin())->RewardReviveTime();
    _remainingTimeShowLevelFailedDialog = _reviveCounterFree + Constant::MAX_TIME_SHOW_LEVEL_FAILED_DIALOG;
    if (const auto& config = host.LevelConfig()) {
        Report(" started: " + std::to_string(config->TotalMonster()) + " enemies, " + Seconds(config->Duration()) +
               " s");
    }
}

// The elapsed time grows only while the level is not paused, so the durations sent to analytics
// leave out the banner, the pause dialog and the revive dialog.
void LevelScene::Update() {
    // Nothing runs before the opener has loaded the level.
    if (IsPaused() || Host()->LevelConfig() == nullptr) return;
    _elapsed += engine::Time::DeltaTime();
    ShowClock();
}

void LevelScene::ShowClock() {
    // Floored before it is split: 125.9 seconds left gives 125 and shows as "2:05".
    _countDown = static_cast<int>(std::floor(Host()->RemainingTime()));
    if (engine::UIText* clock = _parts.timeText.Get()) {
        clock->SetText(engine::Format("{0:0}:{1:00}", _countDown / 60, _countDown % 60));
        // Follows the time left, so a revive that restores the clock also restores its colour.
        clock->SetColor(_countDown <= ClockWarningSeconds ? ClockWarning : _clockColor);
    }
}

// Shows what the hero carries plus what the shop stock holds: 2 carried and 3 bought read as 5. It
// runs at load and again whenever the host reports changed stats; before the character exists it
// does nothing.
void LevelScene::UpdateStats() {
    LevelView* host = Host();
    if (host == nullptr || host->CharacterManager() == nullptr) return;
    const IBoosterManager& boosters = host->CharacterManager()->BoosterManager();
    const auto shop = [&](BoosterType type) {
        // Without a shop manager the stock counts as 0, and the carried boosters are still shown.
        return host->ShopBoosterManager() != nullptr ? host->ShopBoosterManager()->CountBooster(type) : 0;
    };
    const auto total = [&](BoosterType type) { return boosters.GetStackableBooster(type) + shop(type); };
    if (engine::UIText* hearts = _parts.heartText.Get()) {
        hearts->SetText(engine::Format("{0}", total(BoosterType::Heart)));
    }
    if (ButtonControllerView* shield = _parts.shieldButton.Get()) shield->SetCount(total(BoosterType::Shield));
    // The grenade button counts ThroughBomb and the skin button below counts ThroughSoftBlock; the
    // button names do not match the booster names.
    if (ButtonControllerView* grenade = _parts.grenadeButton.Get()) grenade->SetCount(total(BoosterType::ThroughBomb));
    if (ButtonControllerView* skin = _parts.changeSkinButton.Get())
        skin->SetCount(total(BoosterType::ThroughSoftBlock));
}

// Remaining enemies first, then the total, as in "3/8". LoadLevel fills it once and each enemy's
// death refreshes it.
void LevelScene::RefreshEnemyText() {
    const LevelView* host = Host();
    engine::UIText* text = _parts.enemyText.Get();
    if (host == nullptr || text == nullptr || host->LevelConfig() == nullptr) return;
    text->SetText(engine::Format("{0}/{1}", host->RemainMonster(), host->LevelConfig()->TotalMonster()));
}

// Fits the side panels into the space the camera shows around the map. Sizes that are zero or
// negative are refused, because both are divisors below.
void LevelScene::FitPanels(float width, float height) {
    const LevelView* host = Host();
    if (host == nullptr || host->MapManager() == nullptr || width <= 0.0f || height <= 0.0f) return;
    const float mapWidth = static_cast<float>(host->MapManager()->Width());
    const float mapHeight = static_cast<float>(host->MapManager()->Height());
    // Half of the spare width as a fraction of the view: a view 20 wide over a map 15 wide gives 5
    // * 0.5 / 20 = 0.125, so the left panel spans 0 to 0.125 and the right one 0.875 to 1. A map
    // wider than the view gives 0.
    const float mx = std::max(width - mapWidth, 0.0f) * 0.5f / width;
    const float my = std::max(height - mapHeight, 0.0f) * 0.5f / height;
    // The side panels stop at the top and bottom strips, so the corners belong to those strips.
    if (engine::RectTransform* left = _parts.leftLayer.Get()) left->SetAnchors({0.0f, my}, {mx, 1.0f - my});
    if (engine::RectTransform* right = _parts.rightLayer.Get()) right->SetAnchors({1.0f - mx, my}, {1.0f, 1.0f - my});
    if (engine::RectTransform* top = _parts.topLayer.Get()) top->SetAnchorMin({0.0f, 1.0f - my});
    if (engine::RectTransform* bottom = _parts.bottomLayer.Get()) bottom->SetAnchorMax({1.0f, my});
}

engine::Task<> LevelScene::ShowFlows() {
    const engine::Ref<LevelScene> self(*this);
    co_await ShowIntro();
    // The await also ends when the banner is killed with the screen, so the screen may no longer
    // exist here.
    if (!self) co_return;
    SetControllerVisible(true);
}

engine::Task<> LevelScene::ShowIntro() {
    // Returns before touching the pause state, so a refused level stays paused.
    if (Host() == nullptr || Host()->LevelConfig() == nullptr || !Unplayable().empty()) co_return;
    if (engine::UIText* banner = _parts.introText.Get()) {
        // Ten levels form a stage: level 0 is "1-1", level 9 is "1-10" and level 23 is "3-4".
        banner->SetText(engine::Format("STAGE {0}-{1}\nSTART", _level / 10 + 1, _level % 10 + 1));
    }
    SetIsPaused(true);
    engine::RectTransform* layer = _parts.introLayer.Get();
    engine::UIText* banner = _parts.introText.Get();
    if (layer == nullptr || banner == nullptr) {
        // With no banner to wait for, its end would never unpause the level, so play starts right
        // away.
        SetIsPaused(false);
        co_return;
    }
    layer->GetGameObject().SetActive(true);
    Report(": stage banner shown");
    engine::Transform& scaled = banner->GetTransform();
    // Starts at nothing so that the first tween can grow it. The whole sequence takes 0.5 + 1.5 +
    // 0.5 = 2.5 seconds.
    scaled.SetLocalScale({0.0f, 0.0f, 1.0f});
    _introTween = engine::Tweens::MakeSequence();
    _introTween.Append(engine::Tweens::Scale(scaled, {1.0f, 1.0f, 1.0f}, 0.5f).SetEase(engine::Ease::OutBack))
        .AppendInterval(1.5f)
        .Append(engine::Tweens::Scale(scaled, {0.0f, 0.0f, 1.0f}, 0.5f).SetEase(engine::Ease::InBack))
        .OnComplete([this] {
            if (engine::RectTransform* intro = _parts.introLayer.Get()) intro->GetGameObject().SetActive(false);
            _introPlaying = false;
            Report(": stage banner gone");
            // The banner keeps its time under a pause dialog; play then starts with Continue.
            if (_pauseDialogs == 0) SetIsPaused(false);
        });
    // Tells ShowPauseDialog that the banner is still running, so that Continue leaves the
    // unpausing to the callback above.
    _introPlaying = true;
    // Ends also when the sequence is killed with the screen.
    co_await _introTween.WaitForCompletion();
}

engine::Task<> LevelScene::CompleteLevel(CompleteReason) {
    const engine::Ref<LevelScene> self(*this);
    if (_logManager) _logManager->Log(engine::Format("level = {0}", _level));
    if (_analyticsManager) {
        PlayCompleteEvent complete;
        complete.Duration = _elapsed;
        Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, complete);
        if (_level < MaxTrackingLevel) {
            Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager,
                                                         engine::Format("conv_play_complete_{0}", _level));
        }
    }
    if (_mode == ILevelService::GameMode::Story) {
        // The maximum keeps a replay from lowering progress: with 7 stored, finishing level 2
        // leaves 7. It is written before the ad and the dialog, so leaving during either does not
        // skip it.
        _levelService->SetMaxLevel(std::max(_levelService->MaxLevel(), _level + 1));
    }
    SetIsPaused(true);
    co_await ShowLevelCompleteDialog();
    if (!self) co_return;
    // The next level goes through the same gold check as a retry, so it is paid for too.
    co_await TryPlayLevel(_level + 1, _mode);
}

engine::Task<> LevelScene::ShowLevelCompleteDialog() {
    const engine::Ref<LevelScene> self(*this);
    if (_adsManager) co_await Orvane::AdsManagerExtensions::ShowInterstitialAd(*_adsManager);
    // The ad can outlast the screen, and the dialog below is created through a member.
    if (!self) co_return;
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<LevelCompletedDialog>(Dialogs());
    dialog.SetLevel(_level);
    // The dialog pays its reward itself, whatever it answers.
    const auto result = co_await Answer(self, dialog, "completed dialog");
    if (result) Report(": completed dialog answered " + Name(*result));
}

engine::Task<> LevelScene::FailLevel(FailureReason reason) {
    const engine::Ref<LevelScene> self(*this);
    if (_logManager) _logManager->Log();
    PlayDieEvent die;
    // The reason is translated before anything is sent, so an unknown one throws without logging
    // an event.
    switch (reason) {
        case FailureReason::Killed:
            die.Reason = "killed";
            break;
        case FailureReason::TimeOut:
            die.Reason = "time_out";
            break;
        default:
            throw std::out_of_range("reason");
    }
    if (_analyticsManager) Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, die);
    SetIsPaused(true);
    if (_mode == ILevelService::GameMode::Story) co_await TryToReviveLevel(reason);
}

engine::Task<> LevelScene::TryToReviveLevel(FailureReason) {
    const engine::Ref<LevelScene> self(*this);
    FailResult result = FailResult::Fail;
    if (_remainingTimeShowLevelFailedDialog > 0) {
        // The offer is used up when the dialog is opened, whatever the answer. With 2 left, the
        // first two failures show the dialog and the third goes straight to the failed dialog.
        --_remainingTimeShowLevelFailedDialog;
        result = co_await ShowReviveDialog();
        if (!self) co_return;
    }
    // A revive continues the same run, so it returns before the fail event is sent.
    if (result == FailResult::Revive) {
        SetIsPaused(false);
        ReviveLevel();
        co_return;
    }
    if (_analyticsManager) {
        PlayFailEvent fail;
        fail.Duration = _elapsed;
        Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, fail);
    }
    if (result == FailResult::Fail) {
        co_await ShowLevelFailDialog();
    } else {
        co_await TryPlayLevel(_level, _mode);
    }
}

engine::Task<LevelScene::FailResult> LevelScene::ShowReviveDialog() {
    const engine::Ref<LevelScene> self(*this);
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<ReviveDialog>(Dialogs());
    // Below zero while free revives are left: with 2 free, successive offers pass -2, -1 and then
    // 0.
    dialog.SetReviveCount(_reviveCount - _reviveCounterFree);
    dialog.SetTimeLimit(ReviveTimeLimit);
    const auto result =
        co_await Answer(self, dialog, "revive dialog",
                        ", " + std::to_string(_remainingTimeShowLevelFailedDialog) + " more offers after this one");
    // A screen gone meanwhile does nothing more with the answer.
    if (!result) co_return FailResult::Fail;
    Report(": revive dialog answered " + Name(*result));
    switch (*result) {
        // Both answers revive alike; this screen takes no payment for either.
        case Orvane::DialogResult::Ads:
        case Orvane::DialogResult::Buy:
            co_return FailResult::Revive;
        case Orvane::DialogResult::Close:
        case Orvane::DialogResult::TimeOut:
            co_return FailResult::Fail;
        default:
            throw std::out_of_range("result");
    }
}

// Continues the run in place: the elapsed time is not reset, so a later duration includes the play
// before the death.
void LevelScene::ReviveLevel() {
    if (_logManager) _logManager->Log(engine::Format("level = {0}", _level));
    // Logged before the count goes up, so at this moment the revive_count parameter still has its
    // previous value.
    if (_analyticsManager) Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, PlayReviveEvent());
    ++_reviveCount;
    if (_analyticsManager) _analyticsManager->PushParameter("revive_count", _reviveCount);
    SetControllerVisible(true);
    if (LevelView* host = Host()) host->Revive();
    Report(" revived (" + std::to_string(_reviveCount) + ")");
}

engine::Task<> LevelScene::ShowLevelFailDialog() {
    const engine::Ref<LevelScene> self(*this);
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<LevelFailedDialog>(Dialogs());
    dialog.SetLevel(_level);
    const auto result = co_await Answer(self, dialog, "failed dialog");
    if (!result) co_return;
    Report(": failed dialog answered " + Name(*result));
    switch (*result) {
        case LevelFailedDialogResult::Retry:
            // A retry pays again and loads a fresh screen; the loaded level is not reset.
            co_await TryPlayLevel(_level, _mode);
            break;
        case LevelFailedDialogResult::Close:
            co_await GoToMenuScene();
            break;
        default:
            throw std::out_of_range("result");
    }
}

// The way to every new run from this screen: next level, retry and restart. Gold equal to the cost
// is enough and leaves 0. It is taken before the load, because the load destroys this screen.
engine::Task<> LevelScene::TryPlayLevel(int level, ILevelService::GameMode mode) {
    if (_storeManager->GetBalance("gold") >= Constant::PLAY_COST) {
        _storeManager->AddBalance("gold", -Constant::PLAY_COST);
        co_await GoToLevel(level, mode);
    } else {
        co_await ShowNotEnoughDialog(level, mode);
    }
}

// Calls TryPlayLevel again after the shop or an ad, which returns here if the gold is still short.
// The two repeat until the player can pay or closes the dialog.
engine::Task<> LevelScene::ShowNotEnoughDialog(int level, ILevelService::GameMode mode) {
    const engine::Ref<LevelScene> self(*this);
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<NotEnoughDialog>(Dialogs());
    dialog.SetType(NotEnoughDialog::DialogType::NotEnoughCoin);
    const auto result = co_await Answer(self, dialog, "not-enough dialog");
    if (!result) co_return;
    Report(": not-enough dialog answered " + Name(*result));
    switch (*result) {
        case NotEnoughDialogResult::Close:
            co_await GoBack();
            break;
        case NotEnoughDialogResult::GoToShop: {
            auto& shop = Orvane::DialogManagerExtensions::CreateDialog<ShopDialog>(Dialogs());
            shop.ShowTab(ShopDialog::TabType::Gold);
            // Taken before Show, so that the wait below can tell whether the shop still exists.
            const engine::Ref<ShopDialog> ref(shop);
            Report(": shop shown");
            co_await shop.Show();
            if (!self || !ref) co_return;
            co_await Orvane::DialogExtensions::Wait(*ref);
            // Only the screen is checked, because the shop is not used after this point.
            if (!self) co_return;
            Report(": shop closed");
            co_await TryPlayLevel(level, mode);
            break;
        }
        case NotEnoughDialogResult::WatchAds:
            // The dialog has shown the ad and paid its reward.
            co_await TryPlayLevel(level, mode);
            break;
        default:
            throw std::out_of_range("result");
    }
}

engine::Task<> LevelScene::GoToLevel(int level, ILevelService::GameMode mode) {
    // Open touches nothing of this screen, which the load destroys.
    return Open(_sceneLoader, level, mode);
}

// Needs no screen, so it can also open the first level. The service pointer is passed by value and
// held by the coroutine, so it outlives the screen that started the load.
engine::Task<> LevelScene::Open(std::shared_ptr<Orvane::ISceneManager> manager, int level,
                                ILevelService::GameMode mode) {
    if (manager == nullptr) throw std::invalid_argument("LevelScene::Open needs the scene service");
    const engine::Ref<LevelScene> root = co_await manager->LoadScene<LevelScene>(
        std::string(SceneName), [level, mode](LevelScene& screen) -> engine::Task<> {
            // Runs on the new screen inside the load, so the level is prepared before ShowFlows.
            // LoadLevel finishes without waiting, hence the completed task.
            screen.LoadLevel(level, mode);
            return engine::CompletedTask();
        });
    // Empty when the new screen has already been destroyed; there is no banner to play then.
    if (!root) co_return;
    co_await root->ShowFlows();
}

engine::Task<> LevelScene::GoToMenuScene() {
    const engine::Ref<LevelScene> self(*this);
    // Leaving from the first level shows no ad.
    if (_level > 0 && _adsManager) co_await Orvane::AdsManagerExtensions::ShowInterstitialAd(*_adsManager);
    if (!self) co_return;
    co_await GoBack();
}

engine::Task<> LevelScene::GoBack() {
    Report(": back to the menu");
    // The local copy keeps the scene service alive while the menu load destroys this screen and
    // its own pointer.
    const std::shared_ptr<Orvane::ISceneManager> scenes = _sceneLoader;
    co_await ServiceExtensions::OpenMenu(*scenes);
}

// A button handler cannot wait for the dialog, so the coroutine runs by itself after the press has
// been recorded.
void LevelScene::OnPauseButtonPressed() {
    GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "pause");
    engine::Forget(ShowPauseDialog(), "LevelScene.ShowPauseDialog");
}

engine::Task<> LevelScene::ShowPauseDialog() {
    const engine::Ref<LevelScene> self(*this);
    SetIsPaused(true);
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<PauseDialog>(Dialogs());
    // A count, not a flag, because a second press can open another dialog: with two open,
    // answering one with Continue leaves 1 and the level stays paused.
    ++_pauseDialogs;
    const auto result = co_await Answer(self, dialog, "pause dialog");
    // Without this check the count below would be changed on a destroyed screen.
    if (!self) co_return;
    // Restart and the menu keep their hold on the level through the ad, the fade and the load,
    // so it cannot complete or fail while it is being left, nor start when the stage banner ends
    // meanwhile. Continue during the banner leaves the level paused until the banner has gone.
    if (!result) {
        --_pauseDialogs;
        co_return;
    }
    Report(": pause dialog answered " + Name(*result));
    if (ResumesPlay(*result)) {
        --_pauseDialogs;
        if (!_introPlaying && _pauseDialogs == 0) SetIsPaused(false);
    }
    // The quit event is meant for Restart and the menu, so Continue ends here without sending it.
    if (*result == PauseDialogResult::Continue) co_return;
    if (_analyticsManager) {
        PlayQuitEvent quit;
        quit.Duration = _elapsed;
        Orvane::AnalyticsManagerExtensions::LogEvent(*_analyticsManager, quit);
    }
    switch (*result) {
        case PauseDialogResult::Restart:
            co_await TryPlayLevel(_level, _mode);
            break;
        case PauseDialogResult::GoToMenu:
            co_await GoToMenuScene();
            break;
        default:
            throw std::out_of_range("result");
    }
}

void LevelScene::OnGoButtonPressed() { GameDialogSteps::Press(_logManager, _analyticsManager, _audioManager, "go"); }

// Turns a missing dialog service into an exception at the point of use, so callers can use the
// reference unchecked.
Orvane::IDialogManager& LevelScene::Dialogs() const {
    if (_dialogManager == nullptr) throw std::runtime_error("Cannot find the requested service: IDialogManager");
    return *_dialogManager;
}

void LevelScene::OnBackgroundChanged(bool inBackground) {
    if (inBackground || _levelService == nullptr || _adsManager == nullptr) return;
    // Acts on the return to the foreground, and only after some progress: finishing the first
    // level stores 1 and shows no ad yet, finishing the second stores 2 and does.
    if (_levelService->MaxLevel() > 1) {
        engine::Forget(Orvane::AdsManagerExtensions::ShowAppOpenAd(*_adsManager), "LevelScene app-open ad");
    }
}

// Resets the loaded level through the host without a charge or a scene load. The pause dialog's
// Restart takes the other way, through TryPlayLevel.
void LevelScene::RestartLevel() {
    if (LevelView* host = Host()) host->ResetLevel();
}

// Passes the lines on to the host; without a host the request is dropped.
void LevelScene::ShowTutorial(float duration, const std::vector<CharacterDialog>& items) {
    if (LevelView* host = Host()) host->ShowTutorial(duration, items);
}

}  // namespace App
