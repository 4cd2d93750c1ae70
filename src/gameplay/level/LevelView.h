#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/observers/ObserverManager.h"
#include "core/services/InjectTable.h"
#include "gameplay/contracts/CharacterDialog.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"
#include "gameplay/level/LevelObserver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Orvane {
class IAudioManager;
class IComponentFactory;
class EntityManager;
class IEntityManager;
class Matrix;
class PoolManager;
class IRandomManager;
class IScheduleManager;
class ScheduleManager;
class IServiceLocator;
class IUpgradeManager;
class ServiceLocator;
}  // namespace Orvane

namespace App {

class DefaultConfigManager;
class FlexibleInputDetector;
class ICharacterManager;
class IController;
class IHeroSkinManager;
class IInputDetector;
class ILevelConfig;
class IMapManager;
class IMonsterConfig;
class IMonsterManager;
class IShopBoosterManager;
class IStateManager;

// The designers' values of a level host.
struct LevelViewDef {
    std::vector<std::shared_ptr<const ILevelConfig>> storyLevelConfigs;  // in play order
    std::vector<std::shared_ptr<const ILevelConfig>> pvpLevelConfigs;    // for any other mode
    std::shared_ptr<const DefaultConfigManager> configManager;           // gameplay tuning
    std::shared_ptr<Orvane::IComponentFactory> entityFactory;            // entity templates
    engine::Transform* renderLayer = nullptr;  // parent of the entities' views; must outlive the host
    std::vector<std::shared_ptr<const IMonsterConfig>> monsterConfigs;
    // Where the shared services are injected from; the process-wide locator when null.
    Orvane::IServiceLocator* services = nullptr;
};

// Hosts one level: builds the level's locator, entity manager and managers when created, builds
// the level from its tile map, steps it every frame unless paused, runs the level clock and turns
// the end states into the final events after their delays. The level screen subscribes to
// ObserverManager() (usable from construction on), calls LoadLevel once, then drives IsPaused,
// RemainingTime and Revive.
class LevelView : public engine::Component {
public:
    enum class State { Playing = 0, Completing = 1, Completed = 2, Failing = 3, Failed = 4, Reviving = 5 };
    enum class MidHelperType { Clock90s = 0 };
    enum class IntroHelperType { HeartByGold = 0, HeartByWatchAd = 1, BombSpeedAttack = 2, ShieldByWatchAd = 3 };

    explicit LevelView(LevelViewDef def);
    ~LevelView() override;

    [[nodiscard]] Orvane::IObserverManager<LevelObserver>& ObserverManager() { return _observerManager; }
    [[nodiscard]] bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool value) { _isPaused = value; }
    [[nodiscard]] int RemainMonster() const { return _remainMonster; }
    void SetRemainMonster(int value) { _remainMonster = value < 0 ? 0 : value; }
    // Seconds left, never below 0: the level's duration, plus 10 a stacked clock and 90 an applied
    // clock helper, minus the seconds played since the build or the last revive.
    [[nodiscard]] float RemainingTime() const;
    [[nodiscard]] State CurrentState() const { return _state; }

    [[nodiscard]] engine::Camera* Camera() const;
    [[nodiscard]] const std::shared_ptr<IMapManager>& MapManager() const { return _mapManager; }
    [[nodiscard]] const std::shared_ptr<const ILevelConfig>& LevelConfig() const { return _levelConfig; }
    [[nodiscard]] const std::shared_ptr<const ILevelConfig>& Config() const { return _levelConfig; }
    [[nodiscard]] const std::shared_ptr<ICharacterManager>& CharacterManager() const { return _characterManager; }
    [[nodiscard]] const std::shared_ptr<IShopBoosterManager>& ShopBoosterManager() const { return _shopBoosterManager; }
    [[nodiscard]] const std::shared_ptr<const DefaultConfigManager>& ConfigManager() const {
        return _def.configManager;
    }
    [[nodiscard]] const std::shared_ptr<Orvane::IEntityManager>& EntityManager() const { return _entityManager; }
    [[nodiscard]] const std::shared_ptr<IStateManager>& StateManager() const { return _stateManager; }
    [[nodiscard]] MonsterSkin BossSkin() const { return _bossSkin; }
    void SetBossSkin(MonsterSkin value) { _bossSkin = value; }

    // The configuration LoadLevel(level, mode) would play: an index past the end answers the last
    // one; null for a negative level or an empty list.
    [[nodiscard]] std::shared_ptr<const ILevelConfig> LevelConfigFor(int level, ILevelService::GameMode mode) const;
    // Chooses the level (an index past the end plays the last one), plays its music, installs
    // inputDetector as the hero's input and builds the level. Throws std::invalid_argument for a
    // negative level or an empty list, std::runtime_error for a level without a tile map.
    void LoadLevel(int level, ILevelService::GameMode mode, std::shared_ptr<IInputDetector> inputDetector);
    // Destroys and rebuilds the level world from the loaded level's data.
    void ResetLevel();
    // Removes every entity and clears the managers. Not during the simulation step.
    void DestroyLevel();
    // A new hero at (8.5, 0.5), the clock from 0 and the level back in play.
    void Revive();
    void ShowTutorial(float duration, const std::vector<CharacterDialog>& items);
    void UpdateCamera(int orthoSize);
    // Throw std::out_of_range for a value outside their enumeration.
    void ApplyIntroHelper(IntroHelperType type, int amount);
    void ApplyMidHelper(MidHelperType type);

    static void DeclareInjections(Orvane::InjectTable<LevelView>& table);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FitCamera();
    void ApplyShopBooster();
    void ApplySkinBonusBooster();
    void OnMonsterDie();
    void Raise(const std::function<void(const LevelObserver&)>& call);
    struct PreparedMap;
    // The loaded level's tiles, read once per map and put back for every rebuild.
    PreparedMap& Prepare();
    // Shared by every host of the process: each level start through the scene service makes a
    // new host, which finds the maps earlier hosts read, with their handler tables. An entry goes
    // with its level's configuration.
    static std::vector<std::unique_ptr<PreparedMap>>& PreparedMaps();
    // Notes on the map in play how many objects each pool holds now.
    void KeepPoolSizes();

    LevelViewDef _def;
    bool _initialized = false;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<IShopBoosterManager> _shopBoosterManager;
    std::shared_ptr<Orvane::IUpgradeManager> _upgradeManager;
    std::shared_ptr<IHeroSkinManager> _heroSkinManager;
    std::unique_ptr<Orvane::ServiceLocator> _serviceLocator;
    std::shared_ptr<Orvane::PoolManager> _pools;  // the entity manager's
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<IMapManager> _mapManager;
    std::shared_ptr<IMonsterManager> _monsterManager;
    std::shared_ptr<Orvane::IRandomManager> _randomManager;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    Orvane::ScheduleManager* _levelScheduler = nullptr;  // _scheduleManager, for a rebuild's start-over
    Orvane::EntityManager* _levelEntities = nullptr;     // _entityManager, for reserving its lists
    std::shared_ptr<IStateManager> _stateManager;
    std::shared_ptr<Orvane::Matrix> _matrix;  // one for the host's life, emptied for each build
    PreparedMap* _map = nullptr;              // of the level built last; alive while its config is
    engine::Ref<engine::GameObject> _border;  // the map's walls, rebuilt with every level
    Orvane::ObserverHandle _handle;
    std::shared_ptr<FlexibleInputDetector> _inputDetector;
    std::shared_ptr<IController> _controller;
    int _level = 0;
    ILevelService::GameMode _mode = ILevelService::GameMode::Story;
    State _state = State::Playing;
    CompleteReason _completeReason = CompleteReason::KillAllMonsters;
    FailureReason _failReason = FailureReason::Killed;
    std::shared_ptr<const ILevelConfig> _levelConfig;
    MonsterSkin _bossSkin{};
    float _elapsed = 0.0f;
    float _endCooldown = 0.0f;
    bool _remaining1MinTriggered = false;
    std::vector<std::string> _botRanking;
    int _remainMonster = 0;
    std::map<MidHelperType, int> _appliedMidHelpers;
    bool _isPaused = false;
    Orvane::ObserverManager<LevelObserver> _observerManager;
};

}  // namespace App
