// A level rebuilt in place must be the level a fresh host builds: after playing another map on
// the same host, LoadLevel of a story map gives the same blocks, bodies, tiles, art layers, path
// costs and entities as a new host loading it, and seeded play on it then goes as on the fresh one.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "game/GameBoot.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/input/KeyboardInputDetector.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/MapTilemaps.h"
#include "gameplay/world/PhysicsConfig.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/IEntityManager.h"
#include "kit/grid/IMatrix.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/TilemapLayer.h"
#include "support/ProcessState.h"
#include "support/SeededKeyPlayer.h"

namespace {

using namespace App;

constexpr float FrameDelta = 1.0f / 60.0f;

std::string Body(const engine::GameObject& object) {
    const auto* body = object.GetComponent<engine::Body>();
    const auto* collider = object.GetComponent<engine::BoxCollider>();
    if (body == nullptr || collider == nullptr) return "no body";
    const engine::Vector2 at = body->Position();
    return fmt::format("body {} simulated {} in {} at ({}, {}) box {} x {} + ({}, {}) trigger {} attached {}",
                       static_cast<int>(body->Type()), body->Simulated(), body->IsInSimulation(), at.x, at.y,
                       collider->Size().x, collider->Size().y, collider->Offset().x, collider->Offset().y,
                       collider->IsTrigger(), collider->AttachedBody() == body);
}

// Everything a build leaves that play can see, one line per fact, in a fixed order.
std::vector<std::string> Describe(LevelView& host) {
    std::vector<std::string> out;
    const IMapManager& map = *host.MapManager();
    const int width = map.Width();
    const int height = map.Height();
    const engine::Vector2 hero = host.CharacterManager()->Position();
    out.push_back(fmt::format("map {} x {}, hero ({}, {}), {} enemies to come", width, height, hero.x, hero.y,
                              host.RemainMonster()));

    // The entity lists' order follows the pools' and is not compared.
    Orvane::IEntityManager& entities = *host.EntityManager();
    std::vector<std::string> listed;
    for (const Orvane::Entity* entity : entities.FindEntities<Orvane::Entity>()) {
        const engine::Vector3 at = entity->GetTransform().Position();
        listed.push_back(fmt::format("entity {} alive {} at ({}, {}, {}) {}", entity->EntityClass().Name(),
                                     entity->IsAlive(), at.x, at.y, at.z, Body(entity->GetGameObject())));
    }
    std::sort(listed.begin(), listed.end());
    out.insert(out.end(), listed.begin(), listed.end());

    const auto& any = entities.FindEntities<Orvane::Entity>();
    if (any.empty()) return out;
    auto matrix = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IMatrix>(any.front()->ServiceLocator());
    out.push_back(fmt::format("matrix {} x {}", matrix->Width(), matrix->Height()));
    const auto* background = entities.FindEntities<BackgroundTilemap>().empty()
                                 ? nullptr
                                 : &entities.FindEntities<BackgroundTilemap>().front()->TileMap();
    const auto* foreground = entities.FindEntities<ForegroundTilemap>().empty()
                                 ? nullptr
                                 : &entities.FindEntities<ForegroundTilemap>().front()->TileMap();
    for (int x = -1; x <= width; ++x) {
        for (int y = -1; y <= height; ++y) {
            std::string line = fmt::format("({}, {})", x, y);
            if (const auto tile = map.GetTile(x, y)) {
                line += fmt::format(" tile {} of {}", static_cast<int>(tile->Type),
                                    tile->Entity != nullptr ? tile->Entity->EntityClass().Name() : "nothing");
            }
            if (const Block* block = map.GetBlock({x, y})) {
                const IBlockConfig& config = block->Config();
                const engine::Sprite* sprite = block->Sprite();
                line +=
                    fmt::format(" block {}/{} destroyable {} passable {} drops {} {} x {} anchor ({}, {}) {} ids {}",
                                static_cast<int>(block->Skin()), static_cast<int>(block->AuxSkin()),
                                config.IsDestroyable(), config.IsPassable(), config.CanDropBooster(), config.Width(),
                                config.Height(), block->AnchorCell().x, block->AnchorCell().y,
                                sprite != nullptr ? sprite->name : "no sprite", block->MatrixIds().size());
            }
            for (const int mask : {PhysicsConfig::GroundMask, PhysicsConfig::BlockMask,
                                   PhysicsConfig::GroundMask | PhysicsConfig::BlockMask}) {
                const Orvane::MatrixCost cost = matrix->GetCost({x, y}, mask);
                line += fmt::format(" cost[{}] {} {}", mask, cost.passable, cost.cost);
            }
            if (background != nullptr) line += fmt::format(" bg {:x}", background->GetWord(x, y));
            if (foreground != nullptr) line += fmt::format(" fg {:x}", foreground->GetWord(x, y));
            out.push_back(std::move(line));
        }
    }
    return out;
}

class LevelReset : public testsupport::ProcessTestWithParam<int> {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        const BootedGame game = GameBoot::Boot(Orvane::ServiceLocator::Instance(), TANKS_ASSET_DIR);
        assets = game.assets;
        factory = game.factory;
    }

    LevelView& NewHost() {
        LevelViewDef def;
        for (const auto& config : assets->StoryLevelConfigs()) def.storyLevelConfigs.push_back(config);
        def.configManager = assets->ConfigManager();
        def.entityFactory = factory;
        for (const auto& config : assets->MonsterConfigs()) def.monsterConfigs.push_back(config);
        engine::GameObject& object = engine::GameObject::Create("Level");
        def.renderLayer = &object.GetTransform();
        return object.AddComponent<LevelView>(std::move(def));
    }

    static void Load(LevelView& host, int level) {
        engine::Random::Seed(3);
        host.LoadLevel(level, ILevelService::GameMode::Story, std::make_shared<KeyboardInputDetector>());
        engine::FrameLoop::RunFrame(FrameDelta);  // the old level's objects go, the new ones begin
    }

    // Frames of play with a shot every third of a second, so the hero breaks what lies ahead.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Keyboard::BeginFrame();
            if (i % 20 == 0) engine::Keyboard::Press(engine::Key::Space);
            if (i % 20 == 10) engine::Keyboard::Release(engine::Key::Space);
            engine::FrameLoop::RunFrame(FrameDelta);
        }
        engine::Keyboard::Reset();
    }

    // One line a frame under a seeded player's keys: the clock, the enemies to come and the pose
    // of every body in play, sorted so that the order objects were made in does not count.
    static std::vector<std::string> Play(LevelView& host, std::uint32_t seed, int frames) {
        static constexpr engine::Key Directions[] = {engine::Key::Up, engine::Key::Down, engine::Key::Left,
                                                     engine::Key::Right};
        testsupport::SeededKeyPlayer player(seed, Directions, 1);
        player.HoldFire(90);
        std::vector<std::string> trace;
        std::vector<std::string> poses;
        for (int frame = 0; frame < frames; ++frame) {
            engine::Keyboard::BeginFrame();
            player.Step();
            engine::FrameLoop::RunFrame(FrameDelta);
            poses.clear();
            for (const engine::Body* body : host.GetGameObject().GetComponentsInChildren<engine::Body>()) {
                if (!body->IsInSimulation()) continue;
                const engine::Transform& transform = body->GetTransform();
                const engine::Vector3 at = transform.Position();
                poses.push_back(
                    fmt::format("{} ({}, {}) {}", body->GetGameObject().Name(), at.x, at.y, transform.RotationZ()));
            }
            std::sort(poses.begin(), poses.end());
            std::string line = fmt::format("{} s left, {} enemies:", host.RemainingTime(), host.RemainMonster());
            for (const auto& pose : poses) line += " " + pose;
            trace.push_back(std::move(line));
        }
        engine::Keyboard::Reset();
        return trace;
    }

    static void Close(LevelView& host) {
        host.DestroyLevel();
        engine::Destroy(host.GetGameObject());
        engine::FrameLoop::RunFrame(FrameDelta);
    }

    std::shared_ptr<const GameplayAssets> assets;
    std::shared_ptr<Orvane::EntityFactory> factory;
};

TEST_P(LevelReset, AfterAnotherMapEqualsAFreshBuild) {
    const int level = GetParam();
    const int other = (level + 1) % static_cast<int>(assets->StoryLevelConfigs().size());
    engine::ConsoleCapture quiet;

    LevelView& fresh = NewHost();
    Load(fresh, level);
    const std::vector<std::string> built = Describe(fresh);
    Close(fresh);

    LevelView& reused = NewHost();
    Load(reused, other);
    Frames(600);  // shots fired, blocks broken, enemies in
    Load(reused, level);
    const std::vector<std::string> rebuilt = Describe(reused);
    ASSERT_EQ(rebuilt.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) ASSERT_EQ(rebuilt[i], built[i]) << "line " << i;

    // And a rebuild of the map just played is the same level again.
    Frames(600);
    Load(reused, level);
    EXPECT_EQ(Describe(reused), built);
    Frames(600);
    Close(reused);

    // A new host, as each level start through the scene service makes, takes the map's tiles and
    // handler tables from the hosts before it: its build is the fresh one too.
    LevelView& next = NewHost();
    Load(next, level);
    EXPECT_EQ(Describe(next), built);
    Close(next);
}

// The rebuilt level plays frame for frame as a new host's: nothing the other map's play left in
// the host's scheduler, pools, enemy queue or clock shows.
TEST_P(LevelReset, SeededPlayAfterARebuildGoesAsOnAFreshBuild) {
    const int level = GetParam();
    const int other = (level + 1) % static_cast<int>(assets->StoryLevelConfigs().size());
    constexpr std::uint32_t Seed = 7;
    constexpr int PlayFrames = 900;
    engine::ConsoleCapture quiet;

    LevelView& fresh = NewHost();
    Load(fresh, level);
    const std::vector<std::string> played = Play(fresh, Seed, PlayFrames);
    Close(fresh);

    LevelView& reused = NewHost();
    Load(reused, other);
    Frames(600);
    Load(reused, level);
    const std::vector<std::string> replayed = Play(reused, Seed, PlayFrames);
    Close(reused);
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i;
}

// A map's first play in the process, with no earlier play to size its pools from, makes every
// tank, enemy shot and effect at the build: play only puts prepared copies in.
TEST_P(LevelReset, AMapsFirstPlayMakesWhatPlayUsesAtTheBuild) {
    engine::ConsoleCapture quiet;
    LevelView& host = NewHost();
    Load(host, GetParam());
    const auto made = [&host] {
        const engine::GameObject& root = host.GetGameObject();
        return fmt::format("{} tanks, {} shots, {} spawns, {} tank and {} shot explosions",
                           root.GetComponentsInChildren<Monster>(true).size(),
                           root.GetComponentsInChildren<MonsterBullet>(true).size(),
                           root.GetComponentsInChildren<SpawnEffect>(true).size(),
                           root.GetComponentsInChildren<TankExplosionEffect>(true).size(),
                           root.GetComponentsInChildren<BulletExplosionEffect>(true).size());
    };
    const std::string atTheBuild = made();
    for (const std::uint32_t seed : {7u, 42u}) {
        Play(host, seed, 1200);
        EXPECT_EQ(made(), atTheBuild) << "seed " << seed;
    }
    Close(host);
}

// What a start makes ahead follows what the map's plays used: a map left before its enemies came
// (a restart at once) is next prepared with what it used, and once it has been played with what
// the level needs again.
TEST_P(LevelReset, AMapLeftBeforeItsEnemiesCameIsPreparedWithWhatItUsed) {
    engine::ConsoleCapture quiet;
    const auto tanks = [](const LevelView& host) {
        return host.GetGameObject().GetComponentsInChildren<Monster>(true).size();
    };
    LevelView& first = NewHost();
    Load(first, GetParam());
    const std::size_t needed = tanks(first);
    EXPECT_GT(needed, 0u);
    Close(first);

    LevelView& left = NewHost();
    Load(left, GetParam());
    EXPECT_EQ(tanks(left), 0u);
    Play(left, 7, 600);
    const std::size_t used = tanks(left);
    EXPECT_GT(used, 0u);
    Close(left);

    LevelView& played = NewHost();
    Load(played, GetParam());
    EXPECT_EQ(tanks(played), std::max(needed, used));
    Close(played);
}

INSTANTIATE_TEST_SUITE_P(StoryLevels, LevelReset, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
