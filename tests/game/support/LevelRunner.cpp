/*
 * Plays story levels through one pending index: Update takes it, StartLevel tears down the old
 * host and builds a new one, and the observer's final events write the next index back. A level is
 * therefore not replaced inside its own event callback but in the runner's next Update. A level
 * that fails its checks or throws while loading leaves nothing pending, so the run ends there with
 * the reason kept and printed. Awake has to come first, because each level's touch input reads the
 * joystick created there.
 */
#include "game/support/LevelRunner.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "game/LevelCheck.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/config/ILevelConfig.h"
#include "gameplay/input/ActiveDynamicJoystick.h"
#include "gameplay/input/BridgeMoveController.h"
#include "gameplay/input/KeyboardInputDetector.h"
#include "gameplay/input/MultipleInputDetector.h"
#include "gameplay/input/TouchInputDetector.h"
#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"
#include "gameplay/level/LevelView.h"
#include "kit/entity/EntityFactory.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/tilemap/TilemapGroup.h"

namespace App {
namespace {

// Rounds to one decimal, so 83.46 becomes "83.5". snprintf cuts text longer than 31 characters
// instead of overrunning the buffer.
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

// The first level is only noted as pending here; the first Update loads it. A negative firstLevel
// starts nothing, since Update acts on 0 and above.
LevelRunner::LevelRunner(std::shared_ptr<const GameplayAssets> assets, std::shared_ptr<Orvane::EntityFactory> factory,
                         std::function<void(const std::string&)> print, int firstLevel)
    : _assets(std::move(assets)), _factory(std::move(factory)), _print(std::move(print)), _pendingLevel(firstLevel) {}

// The raw _host is handed out only while the reference to its object still holds. The result is
// null before the first level and after a failed start, so callers must check it.
LevelView* LevelRunner::Host() const { return _hostObject ? _host : nullptr; }

void LevelRunner::SetIsPaused(bool value) {
    // Kept even when there is no host, because StartLevel passes it on to the next one.
    _isPaused = value;
    if (LevelView* host = Host()) host->SetIsPaused(value);
}

void LevelRunner::Awake() {
    // Before any level runs: only the level's physics activity steps the world.
    engine::Physics2D::SetSimulationMode(engine::SimulationMode2D::Script);
    engine::Physics2D::SetGravity({0.0f, 0.0f});
    // Parented to the runner rather than to a level host, so the one joystick serves every level
    // and outlasts each host.
    engine::GameObject& stick = engine::GameObject::Create("Joystick", &GetTransform());
    _joystick = &stick.AddComponent<ActiveDynamicJoystick>();
    _joystick->SetArea({0.0f, 0.0f, 10000.0f, 10000.0f});
}

void LevelRunner::Print(const std::string& text) const {
    // An empty std::function throws when called, so a runner built without a printer stays silent
    // instead.
    if (_print) _print(text);
}

std::string LevelRunner::Prefix() const { return "level " + std::to_string(_level + 1); }

void LevelRunner::Unplayable(const std::string& problem) {
    std::string text = "no story levels to play";
    // This text must match the one StartLevel passes for an empty list: with no levels, indexing
    // by _level below would read out of range.
    if (problem != text) {
        const auto& levels = _assets->StoryLevelConfigs();
        const auto map = levels[static_cast<std::size_t>(_level)]->TileMap();
        const std::string file = map != nullptr && !map->Name().empty() ? " (" + map->Name() + ")" : "";
        text = Prefix() + file + " cannot be played: " + problem;
    }
    _unplayable = text;
    Print(text);
}

void LevelRunner::StartLevel(int level) {
    if (_hostObject) {
        // The old host's object goes only at the frame's end, and every host steps the one physics
        // world: it stops now and takes its entities out, so none of them touches the next level and
        // none of its events reaches the runner.
        _registration.reset();
        if (_host != nullptr) {
            _host->SetIsPaused(true);
            _host->DestroyLevel();
        }
        engine::Destroy(*_hostObject);
    }
    // The old object lingers until the frame's end, so this is cleared before the checks below; an
    // early return then leaves Host() null.
    _host = nullptr;
    const auto& levels = _assets->StoryLevelConfigs();
    if (levels.empty()) {
        Unplayable("no story levels to play");
        return;
    }
    // Past the end, the last level repeats: with 5 levels, completing index 4 asks for 5 and gets
    // 4 again.
    _level = std::min(level, static_cast<int>(levels.size()) - 1);
    _played = 0.0f;
    // Checked before a host exists, so a broken level creates no object. All its problems go into
    // one line, separated by "; ".
    if (const auto problems = LevelCheck::Problems(*levels[static_cast<std::size_t>(_level)]); !problems.empty()) {
        std::string text;
        for (const auto& problem : problems) text += (text.empty() ? "" : "; ") + problem;
        Unplayable(text);
        return;
    }

    LevelViewDef def;
    for (const auto& config : levels) def.storyLevelConfigs.push_back(config);
    for (const auto& config : _assets->PvpLevelConfigs()) def.pvpLevelConfigs.push_back(config);
    def.configManager = _assets->ConfigManager();
    def.entityFactory = _factory;
    for (const auto& config : _assets->MonsterConfigs()) def.monsterConfigs.push_back(config);

    // The object comes before the view because the definition needs its transform as the render
    // layer and is then moved into the component.
    engine::GameObject& object = engine::GameObject::Create("Level " + std::to_string(_level + 1));
    def.renderLayer = &object.GetTransform();
    _hostObject = engine::Ref<engine::GameObject>(object);
    LevelView& host = object.AddComponent<LevelView>(std::move(def));
    _host = &host;

    LevelObserver observer;
    observer.TimeRemaining1Min = [this] { Print(Prefix() + ": one minute left"); };
    observer.OnMonsterDie = [this] {
        if (LevelView* h = Host())
            Print(Prefix() + ": enemy destroyed, " + std::to_string(h->RemainMonster()) + " left");
    };
    observer.LevelCompleting = [this] { Print(Prefix() + " completing"); };
    observer.LevelFailing = [this] { Print(Prefix() + " failing"); };
    // Only records the outcome. Starting the next level here would destroy the host while it is
    // still dispatching this event.
    observer.LevelCompleted = [this](CompleteReason reason) {
        Print(Prefix() + " completed (" + ToString(reason) + ") in " + Seconds(_played) + " s");
        ++_completed;
        _pendingLevel = _level + 1;
    };
    observer.LevelFailed = [this](FailureReason reason) {
        Print(Prefix() + " failed (" + ToString(reason) + ") in " + Seconds(_played) + " s");
        ++_failed;
        _pendingLevel = _level;
    };
    // Registered before LoadLevel, so events raised during loading are reported too. Resetting the
    // kept handle is what ends the observation.
    _registration = host.ObserverManager().AddObserver(std::move(observer));

    std::vector<std::shared_ptr<IInputDetector>> detectors;
    detectors.push_back(std::make_shared<KeyboardInputDetector>());
    ActiveDynamicJoystick* joystick = _joystick;
    auto move = std::make_shared<BridgeMoveController>([joystick] { return joystick->Direction(); });
    detectors.push_back(std::make_shared<TouchInputDetector>(move, nullptr, nullptr, nullptr, nullptr));
    try {
        host.LoadLevel(_level, ILevelService::GameMode::Story,
                       std::make_shared<MultipleInputDetector>(std::move(detectors)));
    } catch (const std::exception& e) {
        // A broken level stops the run here; nothing was saved for it.
        engine::Destroy(object);
        _host = nullptr;
        Unplayable(e.what());
        return;
    }
    // Carries over a pause requested before this host existed, for example ahead of the first
    // Update.
    host.SetIsPaused(_isPaused);
    const auto& config = *host.LevelConfig();
    Print(Prefix() + " started: " + std::to_string(config.TotalMonster()) + " enemies, " + Seconds(config.Duration()) +
          " s");
}

void LevelRunner::Update() {
    if (_pendingLevel >= 0) {
        const int level = _pendingLevel;
        // Cleared before the start, not after, so that an index set by an event during loading is
        // not overwritten.
        _pendingLevel = -1;
        StartLevel(level);
        // The frame that starts a level adds nothing to its play time, as that delta covers time
        // before the level existed.
        return;
    }
    if (!_isPaused && Host() != nullptr) _played += engine::Time::DeltaTime();
}

}  // namespace App
