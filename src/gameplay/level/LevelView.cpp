/*
 * Hosts a playable level. Awake builds one set of managers, registers them in a locator of the
 * level's own and forwards their events to the host's observers; LoadLevel then picks a config,
 * and ResetLevel clears the old level and builds the new one on those same managers. Update steps
 * the entities and runs the clock, and turns an end announced by the state manager into a short
 * delay followed by the final event. Prepared tile maps and recorded pool sizes are shared by all
 * hosts in the process, so a replay can reuse them.
 */
#include "gameplay/level/LevelView.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/pools/ComponentFactories.h"
#include "core/random/EngineRandomManager.h"
#include "core/schedule/ScheduleManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IUpgradeManager.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/config/AppConfig.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/config/ILevelConfig.h"
#include "gameplay/contracts/IBombSkinManager.h"
#include "gameplay/contracts/IHeroSkinManager.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/contracts/ISkinInfo.h"
#include "gameplay/contracts/UpgradeManagerHelper.h"
#include "gameplay/enemies/DefaultMonsterManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/DefaultCharacterManager.h"
#include "gameplay/hero/DefaultController.h"
#include "gameplay/input/FlexibleInputDetector.h"
#include "gameplay/input/SmoothInputDetector.h"
#include "gameplay/level/CharacterActivity.h"
#include "gameplay/level/DefaultStateManager.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/DefaultMapManager.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/MapBorder.h"
#include "gameplay/world/MapProcessor.h"
#include "kit/entity/Activities.h"
#include "kit/entity/Entity.h"
#include "kit/entity/EntityManager.h"
#include "kit/entity/PoolManager.h"
#include "kit/grid/Matrix.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/Tilemap.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/TilemapGroup.h"
#include "presentation/audio/AudioManagerExtensions.h"

namespace App {
namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;

constexpr float MaxTimeStep = 1.0f / 60.0f;
constexpr float MinTimeStep = 0.001f;
// Seconds between the announcement of an end and its final event. Entities are still stepped
// meanwhile, but the level clock stands still.
constexpr float CompleteDelay = 1.0f;
constexpr float FailDelay = 0.5f;
// Without a camera (headless tests) the fit assumes a 16:9 screen.
constexpr float DefaultAspect = 16.0f / 9.0f;

// The most objects play makes at once of each kind it pools, read from the level's own data, so
// that a map's first play clones nothing either: the queue keeps MaxAliveMonster enemies out and
// spawning kinds add to them (half the level's enemies at once has covered every recorded play),
// each enemy has its bullets in flight, and each enemy and bullet leaves an effect.
Orvane::ComponentPool::ReservedSizes PlayNeeds(const ILevelConfig& level) {
    // Starts at one bullet per enemy, so configs without bullet data, or with a smaller amount,
    // never lower the estimate below that.
    float bulletsPerEnemy = 1.0f;
    for (const auto& [config, count] : level.Monsters()) {
        if (config == nullptr || count <= 0 || config->BulletConfig() == nullptr) continue;
        bulletsPerEnemy = std::max(bulletsPerEnemy, config->BulletConfig()->Amount());
    }
    const int total = std::max(level.TotalMonster(), 0);
    // Half the total is rounded up, then bounded by the total itself. With 50 enemies the half is
    // 25, used if MaxAliveMonster is not larger; with 3 enemies the result cannot exceed 3. A
    // negative total counts as 0.
    const auto enemies =
        static_cast<std::size_t>(std::min(total, std::max(AppConfig::MaxAliveMonster, (total + 1) / 2)));
    // The amount per enemy is capped at 8 and the product is cut to a whole number: 25 enemies at
    // 1.5 bullets reserve 37.
    const auto bullets = static_cast<std::size_t>(static_cast<float>(enemies) * std::min(bulletsPerEnemy, 8.0f));
    using Orvane::Internal::ClassInfo;
    return {{&ClassInfo::Of<Monster>().GetType(), enemies},
            {&ClassInfo::Of<SpawnEffect>().GetType(), enemies},
            {&ClassInfo::Of<TankExplosionEffect>().GetType(), enemies},
            {&ClassInfo::Of<MonsterBullet>().GetType(), bullets},
            {&ClassInfo::Of<BulletExplosionEffect>().GetType(), bullets}};
}

// A tile map as the pipeline reads it, without a scene object to hold it.
class GroupTilemap final : public Orvane::ITilemap {
public:
    // Keeps only a reference, so the group must outlive the adapter.
    explicit GroupTilemap(engine::TilemapGroup& group) : _group(group) {}
    [[nodiscard]] const Orvane::ITilesetOffset* TilesetOffset() const override { return nullptr; }
    // The pointers stay owned by the group's layers; the vector only lists them in the group's
    // order.
    [[nodiscard]] std::vector<engine::TilemapLayer*> Tilemaps() const override {
        std::vector<engine::TilemapLayer*> layers;
        layers.reserve(_group.LayerCount());
        for (const auto& layer : _group.Layers()) layers.push_back(layer.get());
        return layers;
    }

private:
    engine::TilemapGroup& _group;
};

}  // namespace

// The pipeline reads (and consumes) tiles from its own lists, never from the level's layers; a
// map's assets do not change during a run, so they are read once and restored for each build.
struct LevelView::PreparedMap {
    // The layers arrive by value, so the map works on a copy. The group must be declared before
    // the tiles: members are initialized in declaration order, and the tile manager is built from
    // the group already stored here.
    PreparedMap(const std::shared_ptr<const ILevelConfig>& level, engine::TilemapGroup layers)
        : config(level), group(std::move(layers)), tiles(GroupTilemap(group)), processor(*level) {}

    std::weak_ptr<const ILevelConfig> config;  // not kept alive by the cache
    engine::TilemapGroup group;                // the map's own copy, which the tile lists point into
    Orvane::TileManager tiles;
    MapProcessor processor;
    // The most objects each pool handed out while the map was played: a new host prepares them
    // when it builds the map, so that replaying it clones nothing in play.
    Orvane::ComponentPool::ReservedSizes poolSizes;
    bool built = false;   // by any host
    bool played = false;  // an enemy came in on some host
};

LevelView::LevelView(LevelViewDef def) : _def(std::move(def)) {}

LevelView::~LevelView() = default;

// Awake has these fields filled in before it builds the controller, which takes two of them.
void LevelView::DeclareInjections(Orvane::InjectTable<LevelView>& table) {
    table.Field(&LevelView::_audioManager, "")
        .Field(&LevelView::_shopBoosterManager, "")
        .Field(&LevelView::_upgradeManager, "")
        .Field(&LevelView::_heroSkinManager, "");
}

// Builds everything that lasts as long as the host. The order follows the dependencies: injected
// services, pools, entity manager, hero and enemy managers, state manager, and then the controller
// and activities that use them. No level exists yet after this; LoadLevel makes one.
void LevelView::Awake() {
    Orvane::IServiceLocator& services = _def.services != nullptr ? *_def.services : Orvane::ServiceLocator::Instance();
    services.ResolveInjection(*this, "");
    if (_def.configManager == nullptr) throw std::invalid_argument("LevelView needs the gameplay tuning asset");
    // Must be settled before the pool factory below dereferences it.
    if (_def.renderLayer == nullptr) _def.renderLayer = &GetTransform();

    _serviceLocator = std::make_unique<Orvane::ServiceLocator>();
    _pools = std::make_shared<Orvane::PoolManager>(
        Orvane::FactoryExtensions::AddView(_def.entityFactory, *_def.renderLayer));
    auto entities = std::make_shared<Orvane::EntityManager>(*_serviceLocator, _pools, MaxTimeStep, MinTimeStep,
                                                            std::vector<const Orvane::Internal::ClassInfo*>{});
    // A bare pointer to the concrete type, kept for ReserveLists in ResetLevel; the shared pointer
    // on the next line owns the object.
    _levelEntities = entities.get();
    _entityManager = std::move(entities);
    _mapManager = std::make_shared<DefaultMapManager>(*_serviceLocator);
    _randomManager = std::make_shared<Orvane::EngineRandomManager>();
    auto scheduler = std::make_shared<Orvane::ScheduleManager>();
    // Kept the same way, for the StartOver call in ResetLevel.
    _levelScheduler = scheduler.get();
    _scheduleManager = std::move(scheduler);

    // The tuning asset is read only; the managers take it through its interface.
    auto config = std::const_pointer_cast<DefaultConfigManager>(_def.configManager);
    auto characters = std::make_shared<DefaultCharacterManager>(config, _entityManager, _mapManager, _randomManager,
                                                                _scheduleManager, _def.renderLayer);
    // The skins come from the application's services, not the level's locator, and are set before
    // the first Push brings the hero in.
    characters->SetSkin(Ext::Resolve<IHeroSkinManager>(services)->CurrentSkin());
    characters->SetBombSkin(Ext::Resolve<IBombSkinManager>(services)->CurrentSkin());
    _characterManager = characters;
    _monsterManager = std::make_shared<DefaultMonsterManager>(*_serviceLocator, _entityManager, _def.monsterConfigs);
    _stateManager = std::make_shared<DefaultStateManager>(_characterManager, _entityManager);

    // Some managers were given this locator before these services were in it. They are all
    // provided here, before LoadLevel runs the map processor against the locator. The matrix is
    // added later, once the first map's size is known.
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(config));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_entityManager));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_mapManager));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_randomManager));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_scheduleManager));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_characterManager));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_monsterManager));
    Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(_stateManager));

    // A replaceable front for the real input. LoadLevel swaps the detector behind it, so the
    // smoothing detector and the controller built on top of it need not be rebuilt for each level.
    _inputDetector = std::make_shared<FlexibleInputDetector>();
    auto smooth = std::make_shared<SmoothInputDetector>(_inputDetector, _characterManager, _mapManager);
    _controller =
        std::make_shared<DefaultController>(_characterManager, _audioManager, _shopBoosterManager, config, smooth);

    // The order of the activities matters: the hero is moved first and the physics comes last,
    // where solid things stop the movement made earlier in the step.
    _entityManager->AddActivity(std::make_shared<CharacterActivity>(_characterManager, config, _controller));
    _entityManager->AddActivity(std::make_shared<Orvane::ScheduleActivity>(_scheduleManager));
    _entityManager->AddActivity(std::make_shared<Orvane::UpdateActivity>(*_entityManager));
    _entityManager->AddActivity(std::make_shared<Orvane::Physics2DActivity>());

    _appliedMidHelpers.clear();
    _botRanking.clear();

    // Takes any arguments and ignores them, so one callback fits events with different signatures.
    auto statsChanged = [this](auto&&...) {
        Raise([](const LevelObserver& o) {
            if (o.StatsChanged) o.StatsChanged();
        });
    };
    BoosterObserver boosters;
    boosters.OnBoosterApplied = statsChanged;
    boosters.OnStackedBoosterChanged = statsChanged;
    boosters.OnSkullBoosterBegan = statsChanged;
    boosters.OnSkullBoosterEnded = statsChanged;
    boosters.OnUpgradePieceCollected = [this] {
        Raise([](const LevelObserver& o) {
            if (o.OnUpgradePieceCollected) o.OnUpgradePieceCollected();
        });
    };
    // The callbacks registered through this handle capture the host, so OnDestroy disposes of it.
    _handle.AddObserver(_characterManager->BoosterManager(), std::move(boosters));

    StateObserver state;
    state.LevelExitTriggered = [this] {
        Raise([](const LevelObserver& o) {
            if (o.LevelExitTriggered) o.LevelExitTriggered();
        });
    };
    // Only starts the delay. The reason is stored because LevelCompleted is raised from a later
    // point in Update, and the state is changed before observers are called, so they already find
    // the level completing.
    state.Completed = [this](CompleteReason reason) {
        _state = State::Completing;
        _completeReason = reason;
        _endCooldown = CompleteDelay;
        Raise([](const LevelObserver& o) {
            if (o.LevelCompleting) o.LevelCompleting();
        });
    };
    // Mirrors the completion above with the shorter delay. A revival during the delay sets the
    // state back to Playing, so LevelFailed is then not raised.
    state.Failed = [this](FailureReason reason) {
        _failReason = reason;
        _state = State::Failing;
        _endCooldown = FailDelay;
        Raise([](const LevelObserver& o) {
            if (o.LevelFailing) o.LevelFailing();
        });
    };
    // Inserted at the front, so the last bot to die stands first: deaths of A, B, then C give C,
    // B, A.
    state.OnBotDie = [this](CharacterSkin skin) { _botRanking.insert(_botRanking.begin(), ToString(skin)); };
    _handle.AddObserver(*_stateManager, std::move(state));

    if (_shopBoosterManager != nullptr) {
        ShopBoosterObserver shop;
        shop.OnNumBoosterChanged = statsChanged;
        _handle.AddObserver(*_shopBoosterManager, std::move(shop));
    }

    MonsterObserver monsters;
    monsters.OnMonsterDie = [this] { OnMonsterDie(); };
    // Enemies placed on the map or spawned by other enemies are killed like the queue's, so the
    // level counts them too and completes only when none is left.
    monsters.OnMonsterAdded = [this] { SetRemainMonster(_remainMonster + 1); };
    _handle.AddObserver(*_monsterManager, std::move(monsters));

    _initialized = true;
}

void LevelView::OnDestroy() {
    // A host may go away without another ResetLevel, so its pool sizes are saved for later hosts
    // here.
    KeepPoolSizes();
    _handle.Dispose();
}

// Merges this host's pool usage into the shared map record, keeping the larger number for each
// type: a recorded 12 stays 12 after a run that used 9, and becomes 15 after one that used 15.
// Before the first level is built there is no map and nothing is recorded.
void LevelView::KeepPoolSizes() {
    if (_map == nullptr || _pools == nullptr) return;
    auto& kept = _map->poolSizes;
    for (const auto& [type, size] : _pools->HandedOutSizes()) {
        // A Monster handed out by the pool shows that the play got as far as its enemies;
        // ResetLevel uses this to choose how much to reserve.
        if (size > 0 && type == &Orvane::Internal::ClassInfo::Of<Monster>().GetType()) _map->played = true;
        auto found = std::find_if(kept.begin(), kept.end(), [type](const auto& entry) { return entry.first == type; });
        if (found == kept.end()) {
            kept.emplace_back(type, size);
        } else {
            found->second = std::max(found->second, size);
        }
    }
}

void LevelView::Raise(const std::function<void(const LevelObserver&)>& call) { _observerManager.DispatchEvent(call); }

// The count goes down first, so the last death is seen as zero and asks for completion before the
// death itself is announced. If the run has already ended, the state manager ignores the request
// or keeps it for a revival.
void LevelView::OnMonsterDie() {
    SetRemainMonster(_remainMonster - 1);
    if (_remainMonster <= 0) _stateManager->Complete(CompleteReason::KillAllMonsters);
    Raise([](const LevelObserver& o) {
        if (o.OnMonsterDie) o.OnMonsterDie();
    });
}

// Computed afresh at each call, so a clock picked up in play counts at once. With a duration of
// 180, two clocks, one helper and 200 seconds elapsed it gives 180 + 20 + 90 - 200 = 90. The
// result is never negative, and is 0 while no level is loaded.
float LevelView::RemainingTime() const {
    if (_levelConfig == nullptr) return 0.0f;
    const int clocks = _characterManager->BoosterManager().GetStackableBooster(BoosterType::Clock);
    auto it = _appliedMidHelpers.find(MidHelperType::Clock90s);
    const int helpers = it == _appliedMidHelpers.end() ? 0 : it->second;
    const float remaining =
        _levelConfig->Duration() + static_cast<float>(10 * clocks) + static_cast<float>(90 * helpers) - _elapsed;
    return std::max(0.0f, remaining);
}

// Null when there is no main camera; the callers here test for it.
engine::Camera* LevelView::Camera() const { return engine::Camera::Main(); }

// Levels count from 0, and one past the end gets the last config: with 20 configs, level 25 reads
// index 19. A negative level or an empty list gives null, where LoadLevel throws.
std::shared_ptr<const ILevelConfig> LevelView::LevelConfigFor(int level, ILevelService::GameMode mode) const {
    const auto& list = mode == ILevelService::GameMode::Story ? _def.storyLevelConfigs : _def.pvpLevelConfigs;
    if (level < 0 || list.empty()) return nullptr;
    return list[static_cast<std::size_t>(std::min(level, static_cast<int>(list.size()) - 1))];
}

// Needs Awake to have run. A level past the end of the list is replaced by the last one, and that
// bounded index is what the host stores. The level counts from 0, but the error text shows it from
// 1.
void LevelView::LoadLevel(int level, ILevelService::GameMode mode, std::shared_ptr<IInputDetector> inputDetector) {
    const auto& list = mode == ILevelService::GameMode::Story ? _def.storyLevelConfigs : _def.pvpLevelConfigs;
    if (level < 0) throw std::invalid_argument("LoadLevel needs a level of 0 or more");
    if (list.empty()) throw std::invalid_argument("LoadLevel has no levels for this mode");
    level = std::min(level, static_cast<int>(list.size()) - 1);
    _level = level;
    _mode = mode;
    _levelConfig = list[static_cast<std::size_t>(level)];
    if (_levelConfig == nullptr || _levelConfig->TileMap() == nullptr) {
        throw std::runtime_error("Level " + std::to_string(level + 1) + " has no tile map");
    }
    Orvane::AudioManagerExtensions::PlayMusic(_audioManager, _levelConfig->Bgm(), 1.0f);
    // Goes into the front detector made in Awake, so the existing controller reads from the new
    // source.
    _inputDetector->SetInputDetector(std::move(inputDetector));
    ResetLevel();
}

// One list for every host in the process. The entries are held by unique_ptr so that their
// addresses, and with them each host's _map, stay valid when the vector grows.
std::vector<std::unique_ptr<LevelView::PreparedMap>>& LevelView::PreparedMaps() {
    static std::vector<std::unique_ptr<PreparedMap>> maps;
    return maps;
}

// Finds the current config's prepared map by pointer identity or makes one. A found map has had
// its tiles consumed by an earlier build, so they are restored before it is handed out.
LevelView::PreparedMap& LevelView::Prepare() {
    auto& maps = PreparedMaps();
    // Entries whose config has been released can never match again; dropping them also frees their
    // tile copies.
    std::erase_if(maps, [](const auto& map) { return map->config.expired(); });
    for (const auto& map : maps) {
        if (map->config.lock() == _levelConfig) {
            map->tiles.Restore();
            return *map;
        }
    }
    maps.push_back(std::make_unique<PreparedMap>(_levelConfig, *_levelConfig->TileMap()));
    return *maps.back();
}

void LevelView::ResetLevel() {
    // The old queue emptied first: enemies killed by the teardown would otherwise bring in the
    // next ones, drawing random numbers, and the rebuilt level would play unlike a new one.
    _monsterManager->SetMonsters({});
    // Must run before _map is changed below, since it records the pool sizes of the play just
    // ended under the old map.
    DestroyLevel();
    // The rebuilt level's timers then run in a new host's order.
    _levelScheduler->StartOver();

    PreparedMap& map = Prepare();
    _map = &map;
    Orvane::TileManager& tileManager = map.tiles;
    // The size is set first because the border, the matrix and the camera fit below all read it
    // from the map manager.
    _mapManager->SetWidth(tileManager.Width());
    _mapManager->SetHeight(tileManager.Height());
    _border = engine::Ref<engine::GameObject>(
        MapBorder::Build(*_def.renderLayer, _mapManager->Width(), _mapManager->Height()));

    // The map manager and the path finders keep the matrix they found first, so it stays one.
    if (_matrix == nullptr) {
        _matrix = std::make_shared<Orvane::Matrix>(_mapManager->Width(), _mapManager->Height());
        Ext::Provide(*_serviceLocator, Orvane::ServiceInstance(std::shared_ptr<Orvane::IMatrix>(_matrix)));
    } else {
        _matrix->Reset(_mapManager->Width(), _mapManager->Height());
    }

    FitCamera();
    _stateManager->SetGameMode(_mode);
    // Brings in the hero that DestroyLevel removed, before the map's tiles are processed.
    _characterManager->Push();

    IBoosterManager& boosters = _characterManager->BoosterManager();
    // These counts are set, not added, so for the listed types the bonuses of an earlier build do
    // not pile up when the level is restarted.
    for (const auto& [type, count] : _def.configManager->BaseBoosters()) boosters.SetStackableBooster(type, count);
    boosters.SetDropBoosterRateConfig(_def.configManager->BoosterDropRates());

    // Upgrades, shop stock and skin rewards count in story mode only; other modes start from the
    // base boosters.
    if (_mode == ILevelService::GameMode::Story) {
        const int damageLevel = _upgradeManager ? _upgradeManager->GetLevel("upgrade_damage_char_01") : 0;
        const int hpLevel = _upgradeManager ? _upgradeManager->GetLevel("upgrade_hp_char_01") : 0;
        const int attack = UpgradeManagerHelper::ValueAtLevel(damageLevel, _def.configManager->UpgradeAttackGains());
        const int hp = UpgradeManagerHelper::ValueAtLevel(hpLevel, _def.configManager->UpgradeHpGains());
        // Upgrade gains go on top of the base: a base of 1 and a gain of 2 make 3.
        boosters.SetStackableBooster(BoosterType::Damage, boosters.GetStackableBooster(BoosterType::Damage) + attack);
        boosters.SetStackableBooster(BoosterType::Heart, boosters.GetStackableBooster(BoosterType::Heart) + hp);
        ApplyShopBooster();
        ApplySkinBonusBooster();
        // Tested after all bonuses, so only a player still at exactly one heart gets a second on
        // the first story level; one who already has 2 gets nothing more.
        if (_level == 0 && boosters.GetStackableBooster(BoosterType::Heart) == 1) {
            boosters.SetStackableBooster(BoosterType::Heart, 2);
        }
    }

    // Builds the level's contents from the tiles. It works through the locator, so the matrix must
    // have been provided and sized by now.
    Orvane::TileProcessorExtensions::Process(map.processor, *_serviceLocator, tileManager);

    // Sent once the tiles have been processed, so listeners read the finished matrix and not the
    // one just reset.
    _mapManager->DispatchEvent([](const MapObserver& o) {
        if (o.OnMatrixChanged) o.OnMatrixChanged();
    });
    // Queued last, when the map, the matrix and the hero are in place.
    _monsterManager->SetMonsters(_levelConfig->Monsters());

    // Mid-level helpers lengthen the clock, so any left from the previous attempt would give the
    // new one extra time.
    _appliedMidHelpers.clear();
    _remaining1MinTriggered = false;
    // A rebuilt level's clock starts full, as a new host's does.
    _elapsed = 0.0f;
    SetRemainMonster(_levelConfig->TotalMonster());
    // Also overrides a Completing or Failing state that the teardown may have set through the
    // observers.
    _state = State::Playing;

    // What earlier plays of the map used, and at least what the level needs, in name order, so
    // that copies are made in the same order on every host. The level's needs count for a map's
    // first build and once it has been played: one only ever left before its enemies came (a
    // restart at once) is prepared from what it used.
    Orvane::ComponentPool::ReservedSizes reserve = map.poolSizes;
    const Orvane::ComponentPool::ReservedSizes needs =
        !map.built || map.played ? PlayNeeds(*_levelConfig) : Orvane::ComponentPool::ReservedSizes{};
    map.built = true;
    // The larger number wins for each type: 12 recorded and 25 needed reserve 25, while 30
    // recorded stays 30.
    for (const auto& [type, size] : needs) {
        auto found =
            std::find_if(reserve.begin(), reserve.end(), [type](const auto& entry) { return entry.first == type; });
        if (found == reserve.end()) {
            reserve.emplace_back(type, size);
        } else {
            found->second = std::max(found->second, size);
        }
    }
    std::sort(reserve.begin(), reserve.end(),
              [](const auto& a, const auto& b) { return a.first->FullName() < b.first->FullName(); });
    std::vector<std::pair<const Orvane::Internal::ClassInfo*, std::size_t>> lists;
    lists.reserve(reserve.size());
    for (const auto& [type, size] : reserve) {
        // Pools and entity lists get the same sizes, so both are prepared before play starts.
        _pools->Reserve(*type, size);
        lists.emplace_back(Orvane::Internal::ClassInfo::Find(*type), size);
    }
    _levelEntities->ReserveLists(lists);
}

// Empties the level but keeps the managers, the locator and the matrix for the next build.
void LevelView::DestroyLevel() {
    KeepPoolSizes();
    // A reference to the live list, not a copy, so it shrinks as entities are killed and also
    // shows any that a kill adds. The outer loop repeats until it is empty; the inner one walks
    // from the end and tests the index again, since one kill may remove several.
    const auto& live = _entityManager->FindEntities<Orvane::Entity>();
    while (!live.empty()) {
        bool killed = false;
        for (std::size_t i = live.size(); i-- > 0;) {
            if (i < live.size() && live[i]->Kill()) killed = true;
        }
        // An entity that cannot be killed would keep this loop going for ever.
        if (!killed) break;
    }
    // The border is a plain scene object, not an entity, so the loop above does not reach it.
    if (_border) engine::Destroy(*_border);
    _border = {};
    _mapManager->Clear();
    // After the kills, so that timers started by dying entities are dropped too and none fires in
    // the next level.
    _scheduleManager->Clear();
    // Killing the hero or the last enemy can end the run, so the end state is cleared only when
    // the kills are over.
    _stateManager->ResetState();
    _monsterManager->Clear();
}

// Gives the hero a full clock again, with the clocks and helpers already gained still counted. The
// hero must be pushed before it can be placed and shielded.
void LevelView::Revive() {
    _elapsed = 0.0f;
    // Set before the state manager is revived: that call may release a kept completion, whose
    // callback sets Completing, and a later assignment here would wipe it out.
    _state = State::Playing;
    _characterManager->Push();
    _characterManager->SetPosition({8.5f, 0.5f});
    _stateManager->Revive();
}

void LevelView::ShowTutorial(float duration, const std::vector<CharacterDialog>& items) {
    _characterManager->ShowDialog(duration, items);
}

// The argument is the full visible height while the camera takes half of it: 15 sets 7.5.
void LevelView::UpdateCamera(int orthoSize) {
    if (engine::Camera* camera = Camera()) camera->SetOrthographicSize(static_cast<float>(orthoSize) * 0.5f);
}

// Finds the smallest view that meets both minimums at the screen's aspect. Suppose the minimums
// were 20 wide and 15 high: a square screen would widen 15 to 20 and so show 20 by 20, with an
// orthographic size of 10, while a 2:1 screen would show 30 by 15.
void LevelView::FitCamera() {
    engine::Camera* camera = Camera();
    const float aspect = camera != nullptr ? camera->Aspect() : DefaultAspect;
    float orthographicSize = AppConfig::MinCameraHeight * 0.5f;
    const float width = std::max(AppConfig::MinCameraWidth, 2.0f * orthographicSize * aspect);
    const float height = width / aspect;
    orthographicSize = height * 0.5f;
    if (camera != nullptr) {
        camera->SetOrthographicSize(orthographicSize);
        // Half the map's size less half a unit on each axis: a map of 17 by 13 puts the camera at
        // (8, 6).
        camera->GetTransform().SetPosition({static_cast<float>(_mapManager->Width()) / 2.0f - 0.5f,
                                            static_cast<float>(_mapManager->Height()) / 2.0f - 0.5f, -5.0f});
    }
    // Raised even without a camera, with the size worked out from the default aspect.
    Raise([width, height](const LevelObserver& o) {
        if (o.OnCameraSizeChanged) o.OnCameraSizeChanged(width, height);
    });
}

// Moves the shop stock into the hero's boosters and marks it as used. ResetLevel calls it for each
// story build, so a restart draws on whatever is in stock then.
void LevelView::ApplyShopBooster() {
    if (_shopBoosterManager == nullptr) return;
    IBoosterManager& boosters = _characterManager->BoosterManager();
    const auto& stock = _shopBoosterManager->AllBoosters();
    for (BoosterType type : stock.Keys()) {
        const int* count = stock.Find(type);
        if (count == nullptr || *count < 1) continue;
        // Other kinds are left in stock untouched.
        if (type != BoosterType::Fire && type != BoosterType::Bomb && type != BoosterType::Heart) continue;
        // Copied because the pointer leads into the stock that UseBooster is about to draw on.
        const int amount = *count;
        boosters.SetStackableBooster(type, boosters.GetStackableBooster(type) + amount);
        _shopBoosterManager->UseBooster(type, amount);
    }
}

// Adds the current skin's rewards to the counts already set. A skin without information or rewards
// changes nothing, and counts of zero or less are skipped.
void LevelView::ApplySkinBonusBooster() {
    auto info = _heroSkinManager->GetInfo(_heroSkinManager->CurrentSkin());
    if (info == nullptr || !info->RewardBoosters()) return;
    IBoosterManager& boosters = _characterManager->BoosterManager();
    for (const auto& [type, count] : *info->RewardBoosters()) {
        if (count > 0) boosters.SetStackableBooster(type, boosters.GetStackableBooster(type) + count);
    }
}

// Hearts and shields are added to the stacked count directly, while the combined helper applies
// its three boosters once per unit: an amount of 2 applies each of them twice. A type outside the
// cases reaches the throw at the end.
void LevelView::ApplyIntroHelper(IntroHelperType type, int amount) {
    IBoosterManager& boosters = _characterManager->BoosterManager();
    switch (type) {
        case IntroHelperType::HeartByGold:
        case IntroHelperType::HeartByWatchAd:
            boosters.SetStackableBooster(BoosterType::Heart, boosters.GetStackableBooster(BoosterType::Heart) + amount);
            return;
        case IntroHelperType::ShieldByWatchAd:
            boosters.SetStackableBooster(BoosterType::Shield,
                                         boosters.GetStackableBooster(BoosterType::Shield) + amount);
            return;
        case IntroHelperType::BombSpeedAttack:
            for (int i = 0; i < amount; ++i) {
                boosters.ApplyBooster(BoosterType::Bomb);
                boosters.ApplyBooster(BoosterType::Skate);
                boosters.ApplyBooster(BoosterType::Damage);
            }
            return;
    }
    throw std::out_of_range("type");
}

void LevelView::ApplyMidHelper(MidHelperType type) {
    if (type != MidHelperType::Clock90s) throw std::out_of_range("type");
    // Only counts the use; RemainingTime turns it into 90 seconds each, so two uses add 180. A
    // type not yet in the map starts from 0.
    ++_appliedMidHelpers[type];
}

// One frame of the level: entities first, then the clock, the time limit and the end delay. While
// paused, or before a level is loaded, nothing advances.
void LevelView::Update() {
    if (_isPaused || _levelConfig == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    _entityManager->ProcessUpdate(dt);
    // Entities may have ended the run just above, in which case this frame no longer counts
    // against the clock.
    if (_state == State::Playing) _elapsed += dt;
    // Asked again every frame while the time is at 0; after the first time the state manager
    // ignores it because the run has ended.
    if (RemainingTime() <= 0.0f) _stateManager->Fail(FailureReason::TimeOut);
    // Fires once per build, and in the first frame if the level starts with 60 seconds or less.
    if (RemainingTime() <= 60.0f && !_remaining1MinTriggered) {
        _remaining1MinTriggered = true;
        Raise([](const LevelObserver& o) {
            if (o.TimeRemaining1Min) o.TimeRemaining1Min();
        });
    }
    if (_state == State::Completing || _state == State::Failing) {
        // The frame in which the run ended already counts. With frames of 0.125 s, a failure's 0.5
        // s is used up in the fourth: 0.375, 0.25, 0.125, 0.
        _endCooldown -= dt;
        if (_endCooldown <= 0.0f) {
            if (_state == State::Completing) {
                // The state moves on before the event, so the event is raised once and a listener
                // that rebuilds the level at once has its Playing state left alone. The reason is
                // copied for the callback, so such a rebuild cannot change it midway.
                _state = State::Completed;
                const CompleteReason reason = _completeReason;
                Raise([reason](const LevelObserver& o) {
                    if (o.LevelCompleted) o.LevelCompleted(reason);
                });
            } else {
                _state = State::Failed;
                const FailureReason reason = _failReason;
                Raise([reason](const LevelObserver& o) {
                    if (o.LevelFailed) o.LevelFailed(reason);
                });
            }
        }
    }
}

}  // namespace App
