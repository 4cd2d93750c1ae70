#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/observers/ObserverHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvane {
class EntityFactory;
}

namespace App {

class GameplayAssets;
class LevelView;
class ActiveDynamicJoystick;

// Plays the story levels one after another the way the level screen drives its level host: the
// physics stepped by script with zero gravity, a fresh host for every level with the runner's
// observer registered while it is created, LoadLevel with the keyboard-and-touch input chain,
// and on the final events the next level (after a completion) or the same one again (after a
// failure). Each level event is reported as one line through print. Tests and benchmarks play
// through it; the game itself plays its levels through the level screen.
class LevelRunner : public engine::Component {
public:
    LevelRunner(std::shared_ptr<const GameplayAssets> assets, std::shared_ptr<Orvane::EntityFactory> factory,
                std::function<void(const std::string&)> print, int firstLevel = 0);

    [[nodiscard]] int Level() const { return _level; }
    [[nodiscard]] LevelView* Host() const;
    [[nodiscard]] bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool value);
    [[nodiscard]] int LevelsCompleted() const { return _completed; }
    [[nodiscard]] int LevelsFailed() const { return _failed; }
    // Why the level due to be played cannot be, naming its map file; the run has nothing left to
    // play then. Empty while levels play.
    [[nodiscard]] const std::string& Unplayable() const { return _unplayable; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StartLevel(int level);
    void Print(const std::string& text) const;
    [[nodiscard]] std::string Prefix() const;
    void Unplayable(const std::string& problem);

    std::shared_ptr<const GameplayAssets> _assets;
    std::shared_ptr<Orvane::EntityFactory> _factory;
    std::function<void(const std::string&)> _print;
    engine::Ref<engine::GameObject> _hostObject;
    LevelView* _host = nullptr;
    Orvane::ObserverHandlePtr _registration;  // the runner's observer on the current host
    ActiveDynamicJoystick* _joystick = nullptr;
    int _level = 0;
    int _pendingLevel = -1;  // the level to start on the next frame, or -1
    float _played = 0.0f;    // seconds of unpaused play of the current level
    bool _isPaused = false;
    int _completed = 0;
    int _failed = 0;
    std::string _unplayable;
};

}  // namespace App
