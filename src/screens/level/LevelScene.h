#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/contracts/CharacterDialog.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"
#include "platform/anim/Tween.h"
#include "platform/core/Application.h"
#include "platform/core/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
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
class JoystickView;
}  // namespace Orvane

namespace App {

class ButtonControllerView;
class IHeroSkinManager;
class ILevelConfig;
class LevelView;

// Why a level cannot be played, one sentence a problem; none when it can be.
using LevelCheckFunction = std::function<std::vector<std::string>(const ILevelConfig& level)>;

// The scene objects a LevelScene reads, set by the scene's builder before the screen is created.
struct LevelSceneParts {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> leftLayer, rightLayer, topLayer, bottomLayer;
    engine::Ref<engine::UIText> timeText, enemyText, heartText;
    engine::Ref<engine::RectTransform> introLayer;
    engine::Ref<engine::UIText> introText;
    engine::Ref<LevelView> levelView;
    engine::Ref<engine::RectTransform> controllerLayer;
    engine::Ref<Orvane::JoystickView> joystick;
    // The control buttons: fire, shield, grenade and change skin.
    engine::Ref<ButtonControllerView> bombButton, shieldButton, grenadeButton, changeSkinButton;
    LevelCheckFunction levelCheck;  // run before each build; none plays every level
};

// The root component of the scene "LevelScene": the HUD around the play field, the level started
// in its level host, the stage intro, and the flows after play stops (completion, failure with
// its revive offers, pause, retry, the next level and leaving). A new scene is loaded for every
// level start; open it with Open (or GoToLevel), which calls LoadLevel and then awaits ShowFlows.
//
// Routines started here (completion, failure, pause) hold a weak reference to the screen and end
// at their next await once the screen has been destroyed; a routine that loads the next scene
// touches nothing of this screen after the load.
class LevelScene : public engine::Component {
public:
    static constexpr int MaxTrackingLevel = 30;
    static constexpr std::string_view SceneName = "LevelScene";
    static constexpr float ReviveTimeLimit = 5.0f;  // seconds a revive offer stands

    enum class FailResult { Fail = 0, Restart = 1, Revive = 2 };

    explicit LevelScene(LevelSceneParts parts);
    ~LevelScene() override;

    // Loads the scene through manager, starts level in it and completes once its intro has played.
    static engine::Task<> Open(std::shared_ptr<Orvane::ISceneManager> manager, int level, ILevelService::GameMode mode);

    // One line per level event and per dialog shown and answered ("level 1 started: ..."), for a
    // headless run to be read; no lines while unset. Process-wide; set it before a level opens.
    static void SetEventReporter(std::function<void(const std::string&)> reporter);

    // Why the level last asked for cannot be played ("level 1 (levels/level_01.tmj) cannot be
    // played: ..."): the screen then builds nothing and the level stays paused. Empty while levels
    // play; process-wide, cleared by every level that loads.
    [[nodiscard]] static const std::string& Unplayable();

    // Starts the level in the host, paused until the intro has played; a level that fails its
    // check or its build is reported (Unplayable) instead.
    void LoadLevel(int level, ILevelService::GameMode mode);
    // The stage banner, then the on-screen controls.
    engine::Task<> ShowFlows();
    engine::Task<> ShowIntro();
    void UpdateStats();

    engine::Task<> CompleteLevel(CompleteReason reason);
    engine::Task<> ShowLevelCompleteDialog();
    engine::Task<> FailLevel(FailureReason reason);
    engine::Task<> TryToReviveLevel(FailureReason reason);
    engine::Task<FailResult> ShowReviveDialog();
    void ReviveLevel();
    engine::Task<> ShowLevelFailDialog();
    engine::Task<> TryPlayLevel(int level, ILevelService::GameMode mode);
    engine::Task<> ShowNotEnoughDialog(int level, ILevelService::GameMode mode);
    engine::Task<> GoToLevel(int level, ILevelService::GameMode mode);
    engine::Task<> GoToMenuScene();
    engine::Task<> GoBack();

    void OnPauseButtonPressed();
    engine::Task<> ShowPauseDialog();
    void OnGoButtonPressed();

    // Kept for the level host's own tools; the game's flows do not call them.
    void RestartLevel();
    void ShowTutorial(float duration, const std::vector<CharacterDialog>& items);

    [[nodiscard]] bool IsPaused() const;
    void SetIsPaused(bool value);
    [[nodiscard]] engine::UIText* TimeText() const { return _parts.timeText.Get(); }
    [[nodiscard]] int Level() const { return _level; }
    [[nodiscard]] int ReviveCount() const { return _reviveCount; }
    [[nodiscard]] int RemainingReviveOffers() const { return _remainingTimeShowLevelFailedDialog; }
    [[nodiscard]] float Elapsed() const { return _elapsed; }
    [[nodiscard]] LevelView* Host() const;
    [[nodiscard]] const LevelSceneParts& Parts() const { return _parts; }

    static void DeclareInjections(Orvane::InjectTable<LevelScene>& table);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshEnemyText();
    void ShowClock();  // the time left, in red for the last seconds
    void FitPanels(float width, float height);
    void SetControllerVisible(bool visible);
    void Report(const std::string& text) const;
    [[nodiscard]] std::string Prefix() const;
    void OnBackgroundChanged(bool inBackground);
    [[nodiscard]] Orvane::IDialogManager& Dialogs() const;

    LevelSceneParts _parts;
    std::shared_ptr<Orvane::IAdsManager> _adsManager;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<ILevelService> _levelService;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::ISceneManager> _sceneLoader;
    std::shared_ptr<Orvane::IStoreManager> _storeManager;
    std::shared_ptr<IHeroSkinManager> _heroSkinManager;
    std::shared_ptr<Orvane::ICanvasManager> _canvasManager;
    bool _initialized = false;
    Orvane::ObserverHandle _handle;
    int _level = 0;
    ILevelService::GameMode _mode = ILevelService::GameMode::Story;
    engine::Sequence _introTween;
    bool _introPlaying = false;  // the stage banner is up; the level waits for it to go
    int _pauseDialogs = 0;       // pause dialogs open or leaving the level; it stays paused meanwhile
    int _countDown = 0;
    engine::Color _clockColor = engine::Color::White();  // the clock's colour with time to spare
    float _elapsed = 0.0f;
    int _reviveCount = 0;
    int _levelId = 0;
    int _remainingTimeShowLevelFailedDialog = 0;
    int _reviveCounterFree = 0;
    bool _parametersPushed = false;
    bool _canvasPushed = false;
    bool _screenPushed = false;
    engine::BackgroundSubscription _background;
};

}  // namespace App
