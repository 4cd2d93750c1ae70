/*
 * Assembles the hero-side level and implements its recording map and spawn helpers. The
 * constructor clears the engine statics, registers templates, then builds the services in
 * dependency order: the character manager takes config, entity manager, map, random and scheduler,
 * and the state manager takes the characters. After that it publishes them in the locator, adds
 * the activities and subscribes to state events. Blocks go through the map, which files them by
 * cell for later lookup, while houses and monsters are created directly in the entity manager.
 * Step then drives that manager and the engine frame together.
 */
#include "WorldFixture.h"

#include <cmath>
#include <filesystem>

#include "core/random/EngineRandomManager.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/boosters/BoosterRenderer.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/hero/CharacterRenderer.h"
#include "gameplay/hero/DialogBox.h"
#include "gameplay/hero/HealthCharacterBar.h"
#include "gameplay/support/LevelWorld.h"
#include "gameplay/templates/LevelTemplates.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/ContactRules.h"
#include "gameplay/world/TriggerEntity.h"
#include "gameplay/world/Water.h"
#include "kit/entity/Activities.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace App::Testing {
namespace {

// The game's templates with the test world's values: the shipped tank skeletons, every hero
// skin firing heroBullet, blocks whose sprites are named after their tile types, no art, and
// short explosions.
std::shared_ptr<Orvane::EntityFactory> RegisterTemplates(std::shared_ptr<ScriptableBulletConfig> heroBullet) {
    // TANKS_ASSET_DIR has to come from the build as a string literal; the hero and enemy skeletons
    // are read from its skeletons folder.
    const std::filesystem::path skeletons = std::filesystem::path(TANKS_ASSET_DIR) / "skeletons";
    // Function-local statics load each JSON file on the first call and keep it for the whole
    // process, so later fixtures reuse the parsed skeletons instead of reading the files again.
    static const auto heroSkeleton = engine::SkeletonData::LoadShared(skeletons / "hero_tank.json");
    static const auto enemySkeleton = engine::SkeletonData::LoadShared(skeletons / "enemy_tank.json");
    LevelTemplateDef def;
    def.heroSkeleton = heroSkeleton;
    // All skins receive the same config object, so a hero's bullets do not depend on which skin it
    // wears.
    for (const auto& [skin, name] : CharacterSkinNames) def.heroBullets.push_back({skin, heroBullet});
    for (const auto& [type, name] : TileTypeNames) {
        // With no art loaded the sprite's name is its one distinguishing mark, which lets a test
        // tell from a renderer which tile type is shown.
        engine::Sprite sprite;
        sprite.name = std::string(name);
        def.blockSprites.push_back({type, sprite});
    }
    def.rules = ContactRules::Rules();
    def.effectSeconds = LevelWorldTesting::kParticleSeconds;
    EnemyTemplateDef enemies;
    enemies.skeleton = enemySkeleton;
    // Copied from def, so this must follow the assignment of def.rules; otherwise enemies would be
    // registered without contact rules.
    enemies.rules = def.rules;
    def.enemies = std::move(enemies);
    return LevelTemplates::Register(def);
}

}  // namespace

// An empty type clears the cell from both tables. A given type overwrites the tile, and the block
// table is then updated from what the entity really is, not from the tile type.
void RecordingMapManager::SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity* entity) {
    if (type) {
        tiles[{x, y}] = MapTile{*type, entity};
    } else {
        tiles.erase({x, y});
        blocks.erase({x, y});
    }
    // The cast yields null for a null entity as well as for one that is not a Block, so pickups
    // are recorded in tiles but not in blocks.
    if (auto* block = dynamic_cast<Block*>(entity)) {
        blocks[{x, y}] = block;
    }
}

// Cells are looked up by key without a range check, so one outside the map's width and height
// reads as empty, like any cell that was not set.
std::optional<MapTile> RecordingMapManager::GetTile(int x, int y) const {
    auto found = tiles.find({x, y});
    return found == tiles.end() ? std::nullopt : std::optional<MapTile>(found->second);
}

// Creates one entity and files it under each cell it covers, with (x, y) as the lowest corner. A 2
// x 1 block at (4, 5) fills (4, 5) and (5, 5), and both cells lead to the same Block. Requires
// entityManager to be set.
Orvane::Entity* RecordingMapManager::AddBlock(int x, int y, int zOrder, TileType type, TileType auxType,
                                              const IBlockConfig& config) {
    Block& block = Orvane::EntityManagerExtensions::CreateEntity<Block>(*entityManager, [&](Block& made) {
        // Depth grows with the row: y = 5 with zOrder 0 gives z = 0.05, and with zOrder 2 gives
        // 0.07.
        made.GetTransform().SetLocalPosition(
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(y + zOrder) * 0.01f});
        made.SetSkin(type);
        made.SetAuxSkin(auxType);
        made.SetConfig(config);
    });
    // Runs after creation because the cells store the block's address. A width or height of zero
    // would create the entity but record no cell.
    for (int i = 0; i < config.Width(); ++i) {
        for (int j = 0; j < config.Height(); ++j) {
            SetTile(x + i, y + j, type, &block);
        }
    }
    return &block;
}

Orvane::Entity* RecordingMapManager::AddBoosterBlock(int x, int y, BoosterType type) {
    BoosterBlock& pickup =
        Orvane::EntityManagerExtensions::CreateEntity<BoosterBlock>(*entityManager, [&](BoosterBlock& made) {
            made.GetTransform().SetLocalPosition(
                {static_cast<float>(x), static_cast<float>(y), static_cast<float>(y + 1) * 0.01f});
            made.SetType(type);
        });
    SetTile(x, y, TileType::Booster, &pickup);
    return &pickup;
}

// Returns null where no block is filed; a large block is found from any cell it covers.
Block* RecordingMapManager::GetBlock(Orvane::Cell cell) const {
    auto found = blocks.find({cell.x, cell.y});
    return found == blocks.end() ? nullptr : found->second;
}

int RecordingMapManager::AddMatrixBlock(int x, int y, int mask, float cost) {
    // Ids count up from 0 and are not reused after a removal, so a late RemoveMatrixBlock with an
    // old id cannot delete a newer entry.
    const int id = _nextId++;
    matrix[id] = MatrixEntry{x, y, mask, cost};
    return id;
}

// Scans the whole table because entries are keyed by id, not by cell; several entries may share a
// cell and each one counts.
int RecordingMapManager::MatrixEntriesAt(int x, int y) const {
    int count = 0;
    for (const auto& [id, entry] : matrix) {
        count += entry.x == x && entry.y == y ? 1 : 0;
    }
    return count;
}

WorldFixture::WorldFixture() {
    // Clears scene, tweens, clock and physics before anything is created, so the objects made
    // below start from a clean engine and survive the reset.
    engine::SceneManager::ResetForTests();
    engine::Tweens::ResetForTests();
    engine::FrameClock::Reset();
    engine::Physics2D::ResetSettings();
    engine::Physics2D::SetSimulationMode(engine::SimulationMode2D::Script);
    engine::Physics2D::SetGravity({0.0f, 0.0f});

    // Must exist before the templates are registered, since they take this pointer. The speed of
    // 12 is twice the default of Fire.
    heroBullet = std::make_shared<ScriptableBulletConfig>();
    heroBullet->SetSkin(IBulletConfig::BulletSkin::AllyGreen);
    heroBullet->SetSpeed(12.0f);
    heroBullet->SetAmount(1.0f);
    heroBullet->SetDamage(1);
    factory = RegisterTemplates(heroBullet);
    config = std::make_shared<FakeConfigManager>();
    schedule = std::make_shared<Orvane::ScheduleManager>();
    map = std::make_shared<RecordingMapManager>();
    random = std::make_shared<Orvane::EngineRandomManager>();
    manager = std::make_shared<Orvane::EntityManager>(locator, std::make_shared<Orvane::PoolManager>(factory), kStep,
                                                      0.001f, std::vector<const Orvane::Internal::ClassInfo*>{});
    // The map is built before the manager and creates blocks through it, so the link is closed
    // here, ahead of the first AddBlock.
    map->entityManager = manager;
    // The scene owns this object and the character manager gets a bare pointer to its transform,
    // so it has to be created after the scene reset above.
    engine::GameObject& layer = engine::GameObject::Create("RenderLayer");
    characters =
        std::make_shared<DefaultCharacterManager>(config, manager, map, random, schedule, &layer.GetTransform());
    state = std::make_shared<DefaultStateManager>(characters, manager);

    using Orvane::ServiceLocatorExtensions::Provide;
    // The casts publish config, map, characters and state as the interfaces game code works with,
    // rather than as the concrete classes held by the fixture.
    Provide(locator, Orvane::ServiceInstance(std::static_pointer_cast<IConfigManager>(config)));
    Provide(locator, Orvane::ServiceInstance(manager));
    Provide(locator, Orvane::ServiceInstance(std::static_pointer_cast<IMapManager>(map)));
    Provide(locator, Orvane::ServiceInstance(random));
    Provide(locator, Orvane::ServiceInstance(schedule));
    Provide(locator, Orvane::ServiceInstance(std::static_pointer_cast<ICharacterManager>(characters)));
    Provide(locator, Orvane::ServiceInstance(std::static_pointer_cast<IStateManager>(state)));

    // The action list is empty, so the input stage exists but has nothing to run; tests drive the
    // hero directly.
    manager->AddActivity(std::make_shared<Orvane::InputActivity>(std::vector<std::shared_ptr<Orvane::IInputAction>>{}));
    manager->AddActivity(std::make_shared<Orvane::ScheduleActivity>(schedule));
    manager->AddActivity(std::make_shared<Orvane::UpdateActivity>(*manager));
    manager->AddActivity(std::make_shared<Orvane::Physics2DActivity>());

    // The callbacks capture this and append in the order events arrive. The completion reason is
    // dropped, while a failure keeps its reason as text after the colon.
    StateObserver observer;
    observer.Completed = [this](CompleteReason) { stateEvents.push_back("completed"); };
    observer.Failed = [this](FailureReason reason) { stateEvents.push_back("failed:" + ToString(reason)); };
    _stateObserver = state->AddObserver(std::move(observer));
}

WorldFixture::~WorldFixture() {
    // Goes first, so that nothing raised during the rest of the tear-down is written to
    // stateEvents. Tweens are cleared before the scene because they may still refer to objects in
    // it.
    _stateObserver.reset();
    engine::Tweens::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Physics2D::ResetSettings();
}

void WorldFixture::Step(int count) {
    for (int i = 0; i < count; ++i) {
        manager->ProcessUpdate(kStep);
        engine::FrameLoop::RunFrame(kStep);
    }
}

// Rounds up, so at least the requested time passes: 0.11 s is 6.6 steps and runs 7. A quotient
// that lands just above a whole number through float rounding costs one extra step.
void WorldFixture::Run(float seconds) { Step(static_cast<int>(std::ceil(seconds / kStep))); }

// Position is set before Push so the hero appears there. Hearts are set after it, so the requested
// count replaces whatever Push leaves on the stack.
Character& WorldFixture::SpawnHero(engine::Vector2 position, int hearts) {
    characters->SetPosition(position);
    characters->Push();
    characters->BoosterManager().SetStackableBooster(BoosterType::Heart, hearts);
    // Relies on Push having made the hero current, since the pointer is dereferenced without a
    // check.
    return static_cast<Character&>(*characters->Character());
}

// Goes through the recording map instead of creating the entity directly, so the covered cells can
// be looked up afterwards. The downcast holds because that map returns the Block it created.
Block& WorldFixture::AddBlock(int x, int y, bool destroyable, int width, int height, TileType type) {
    DefaultBlockConfig blockConfig;
    blockConfig.SetIsDestroyable(destroyable);
    blockConfig.SetWidth(width);
    blockConfig.SetHeight(height);
    return static_cast<Block&>(*map->AddBlock(x, y, 0, type, TileType::Blank, blockConfig));
}

// Created without the map, so no tile or block entry appears for the house; a test that needs one
// has to call SetTile.
House& WorldFixture::AddHouse(engine::Vector2 position) {
    return Orvane::EntityManagerExtensions::CreateEntity<House>(*manager, [&](House& house) {
        house.GetTransform().SetLocalPosition({position.x, position.y, 0.125f});
    });
}

Monster& WorldFixture::AddMonster(engine::Vector2 position, int health) {
    Monster& monster = Orvane::EntityManagerExtensions::CreateEntity<Monster>(*manager, [&](Monster& made) {
        made.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    });
    // Set once creation has finished, so it overrides any health the monster received while being
    // created.
    monster.SetHealth(health);
    return monster;
}

// Reads the same stack that SpawnHero fills, so it needs no pointer to the hero and reflects hits
// taken since.
int WorldFixture::Hearts() const { return characters->BoosterManager().GetStackableBooster(BoosterType::Heart); }

}  // namespace App::Testing
