// Rules of play seen through the real level host, stepped frame by frame with scripted keys and a
// fixed seed: the map's edges and water stop the hero, a level change leaves nothing of the old
// level behind, every enemy that can be killed counts, spawned enemies can move, and the effects
// and bullets draw their own art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "game/GameBoot.h"
#include "game/InputScript.h"
#include "game/support/LevelRunner.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/enemies/IMonsterConfig.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/BaseCharacter.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/input/KeyboardInputDetector.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/TileType.h"
#include "gameplay/world/Water.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/IEntityManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/input/Keyboard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TilemapGroup.h"
#include "support/ProcessState.h"

namespace {

using namespace App;

constexpr float FrameDelta = 1.0f / 60.0f;
// The lowest a tank's centre may stand: it covers 2 by 2 cells and the map's edge is at -0.5.
constexpr float LowestCentre = 0.4f;

using Tiles = std::vector<std::pair<std::pair<int, int>, TileType>>;

// A 26 x 26 map of plain ground with the given tiles, the start cell at (8, 0) and the base at
// (11, 0) unless the tiles say otherwise.
std::shared_ptr<LevelConfig> Map(Tiles tiles) {
    auto group = std::make_shared<engine::TilemapGroup>();
    auto& ground = group->AddLayer("Ground");
    auto& things = group->AddLayer("Things");
    for (int x = 0; x < 26; ++x) {
        for (int y = 0; y < 26; ++y) ground.SetWord(x, y, engine::TileCodec::Encode(static_cast<int>(TileType::BG_0)));
    }
    tiles.push_back({{8, 0}, TileType::CharacterSpawn});
    tiles.push_back({{11, 0}, TileType::House_180});
    for (const auto& [cell, type] : tiles) {
        things.SetWord(cell.first, cell.second, engine::TileCodec::Encode(static_cast<int>(type)));
    }
    return std::make_shared<LevelConfig>(group, Audio::Music1, 300.0f, std::vector<LevelConfig::AmountMonster>{});
}

// The shipped services, configuration and templates; levels run through the runner, or through
// a host of their own for a map made here.
class LevelPlay : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        const BootedGame game = GameBoot::Boot(Orvane::ServiceLocator::Instance(), TANKS_ASSET_DIR);
        assets = game.assets;
        factory = game.factory;
        engine::Random::Seed(8);
    }

    LevelRunner& Runner(int firstLevel = 0) {
        runner = &engine::GameObject::Create("LevelScreen")
                      .AddComponent<LevelRunner>(
                          assets, factory, [this](const std::string& line) { lines.push_back(line); }, firstLevel);
        return *runner;
    }

    // A host playing one map, with the keyboard as its input.
    LevelView& Host(std::shared_ptr<LevelConfig> level) {
        LevelViewDef def;
        def.storyLevelConfigs.push_back(std::move(level));
        def.configManager = assets->ConfigManager();
        def.entityFactory = factory;
        for (const auto& config : assets->MonsterConfigs()) def.monsterConfigs.push_back(config);
        engine::GameObject& object = engine::GameObject::Create("Level");
        def.renderLayer = &object.GetTransform();
        LevelView& host = object.AddComponent<LevelView>(std::move(def));
        host.LoadLevel(0, ILevelService::GameMode::Story, std::make_shared<KeyboardInputDetector>());
        return host;
    }

    // Frames of play with the keys of script (times from the first of these frames).
    void Play(int frames, const std::string& script = "") {
        std::string error;
        auto keys = InputScript::Parse(script, "test", &error);
        ASSERT_TRUE(keys) << error;
        for (int i = 0; i < frames; ++i) {
            engine::Keyboard::BeginFrame();
            keys->Apply(static_cast<float>(i) * FrameDelta);
            engine::FrameLoop::RunFrame(FrameDelta);
        }
    }

    [[nodiscard]] static engine::Vector2 Hero(const LevelView& host) { return host.CharacterManager()->Position(); }

    std::shared_ptr<const GameplayAssets> assets;
    std::shared_ptr<Orvane::EntityFactory> factory;
    LevelRunner* runner = nullptr;
    std::vector<std::string> lines;
};

TEST_F(LevelPlay, TheMapsEdgesStopTheHero) {
    LevelView& host = Host(Map({}));
    Play(120, "0 down down\n");
    EXPECT_GE(Hero(host).y, LowestCentre - 0.02f);
    Play(240, "0 left down\n");
    EXPECT_GE(Hero(host).x, LowestCentre - 0.02f);
    Play(600, "0 up down\n");
    EXPECT_LE(Hero(host).y, 25.0f - LowestCentre + 0.02f);
    Play(600, "0 right down\n");
    EXPECT_LE(Hero(host).x, 25.0f - LowestCentre + 0.02f);
}

TEST_F(LevelPlay, WaterStopsTheHeroAndTheEnemiesKeepOffIt) {
    // A pond two cells wide across the hero's way up, from column 6 to 11.
    Tiles tiles;
    for (int x = 6; x <= 11; ++x) {
        tiles.push_back({{x, 6}, TileType::Water_365});
        tiles.push_back({{x, 7}, TileType::Water_365});
    }
    LevelView& host = Host(Map(tiles));
    Play(180, "0 up down\n");
    EXPECT_LE(Hero(host).y, 6.0f - 0.5f - 0.9f + 0.05f);  // its top edge rests on the water's
    EXPECT_FALSE(host.MapManager()->CanGoto({8.5f, 6.5f}));
    EXPECT_FALSE(host.MapManager()->CanGoto({8.5f, 5.3f}));
    EXPECT_TRUE(host.MapManager()->CanGoto({18.5f, 6.5f}));

    // Water shows its art from its first frame on.
    for (const Water* water : host.EntityManager()->FindEntities<Water>()) {
        bool drawn = false;
        for (const auto* look : water->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>())
            drawn = drawn || (look->GetGameObject().ActiveInHierarchy() && look->GetSprite() != nullptr);
        EXPECT_TRUE(drawn);
    }
}

TEST_F(LevelPlay, ALevelChangeLeavesNothingOfTheOldLevelInPlay) {
    LevelRunner& levels = Runner();
    Play(2);
    LevelView* old = levels.Host();
    ASSERT_NE(old, nullptr);
    // The old level fails; its base is gone and one of its bullets waits where the next base stands.
    old->StateManager()->Fail(FailureReason::Killed);
    for (House* house : old->EntityManager()->FindEntities<House>()) ASSERT_TRUE(house->Kill());
    auto bulletConfig = assets->MonsterConfigs().front()->BulletConfig();
    Orvane::EntityManagerExtensions::CreateEntity<MonsterBullet>(*old->EntityManager(), [&](MonsterBullet& bullet) {
        bullet.GetTransform().SetPosition({12.5f, 1.5f, 0.0f});
        bullet.SetConfig(bulletConfig);
        bullet.SetDirection({0.0f, 0.0f});
    });
    lines.clear();
    Play(60);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "level 1 started: 10 enemies, 180.0 s");
    Play(120);
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("fail"), std::string::npos) << lines[i];
    ASSERT_NE(levels.Host(), nullptr);
    EXPECT_EQ(levels.Host()->EntityManager()->FindEntities<House>().size(), 1u);

    // After a completion the next level's hero stands on its start cell, untouched by the old one.
    levels.Host()->StateManager()->Complete(CompleteReason::KillAllMonsters);
    lines.clear();
    Play(90);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("level 2 started", 0), 0u) << lines[1];
    EXPECT_EQ(Hero(*levels.Host()), (engine::Vector2{8.5f, 0.5f}));
}

// An enemy placed on the map that spawns others: level 0 of the data has no such enemy, so the
// map here places one, far from the hero.
TEST_F(LevelPlay, SpawnedEnemiesTakeAFreePlaceMoveAndCountAsKills) {
    LevelView& host = Host(Map({{{12, 14}, TileType::Tank_Wine}}));
    // Stray shots must not end the level while it is watched: the hero has hearts to spare and
    // the base is taken off the map.
    host.CharacterManager()->BoosterManager().SetStackableBooster(BoosterType::Heart, 1000);
    for (House* house : host.EntityManager()->FindEntities<House>()) ASSERT_TRUE(house->Kill());
    const auto& monsters = host.EntityManager()->FindEntities<Monster>();
    Play(120);
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_EQ(host.RemainMonster(), 1);  // the placed enemy counts, though the level lists none
    Monster* parent = monsters.front();
    for (int i = 0; i < 60 * 20 && monsters.size() < 2; ++i) Play(1);
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(host.RemainMonster(), 2);
    Monster* child = monsters.back() == parent ? monsters.front() : monsters.back();
    const engine::Vector3 born = child->GetTransform().Position();
    const engine::Vector3 from = parent->GetTransform().Position();
    EXPECT_GE(std::hypot(born.x - from.x, born.y - from.y), 1.84f);
    float farthest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Play(1);
        const engine::Vector3 at = child->GetTransform().Position();
        farthest = std::max(farthest, std::hypot(at.x - born.x, at.y - born.y));
    }
    EXPECT_GT(farthest, 1.0f);

    // The level completes only when the last of them is gone.
    ASSERT_TRUE(parent->Kill());
    EXPECT_EQ(host.CurrentState(), LevelView::State::Playing);
    EXPECT_EQ(host.RemainMonster(), 1);
    ASSERT_TRUE(child->Kill());
    EXPECT_EQ(host.CurrentState(), LevelView::State::Completing);
}

TEST_F(LevelPlay, EffectsAndBulletsDrawTheirOwnArt) {
    LevelView& host = Host(Map({{{8, 8}, TileType::SoftBlock_40}, {{9, 8}, TileType::SoftBlock_40}}));
    Play(2);
    auto& entities = *host.EntityManager();
    // A shown sprite, or a playing flipbook, whose art is named with prefix.
    auto shows = [](const engine::GameObject& object, const std::string& prefix) {
        for (const auto* look : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (!look->GetGameObject().ActiveInHierarchy()) continue;
            const auto* effect = dynamic_cast<const engine::ParticleSystem*>(look);
            if (effect != nullptr && effect->IsPlaying() && !effect->Frames().empty()) {
                if (effect->Frames().front().name.rfind(prefix, 0) == 0) return true;
            } else if (look->GetSprite() != nullptr && look->GetSprite()->name.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    const auto& spawns = entities.FindEntities<SpawnEffect>();
    auto& spawn = Orvane::EntityManagerExtensions::CreateEntity<SpawnEffect>(
        entities, [](SpawnEffect& made) { made.SetSpawnPos(SpawnEffect::SpawnPosition::Left); });
    spawn.Show(1.5f, nullptr);
    ASSERT_FALSE(spawns.empty());
    Play(10);
    EXPECT_TRUE(shows(spawn.GetGameObject(), "spawn_"));

    auto ally = assets->HeroBullets().front().BulletConfig;
    auto foe = assets->MonsterConfigs().front()->BulletConfig();
    auto& mine = Orvane::EntityManagerExtensions::CreateEntity<CharacterBullet>(entities, [&](CharacterBullet& b) {
        b.GetTransform().SetPosition({3.0f, 20.0f, 0.0f});
        b.SetConfig(ally);
        b.SetDirection({0.0f, 0.0f});
    });
    auto& theirs = Orvane::EntityManagerExtensions::CreateEntity<MonsterBullet>(entities, [&](MonsterBullet& b) {
        b.GetTransform().SetPosition({6.0f, 20.0f, 0.0f});
        b.SetConfig(foe);
        b.SetDirection({0.0f, 0.0f});
    });
    Play(1);
    EXPECT_TRUE(shows(mine.GetGameObject(), "bullet_" + ToString(ally->Skin())));
    EXPECT_TRUE(shows(theirs.GetGameObject(), "bullet_" + ToString(foe->Skin())));

    // The hero fires up at the block before it: the hit leaves its flipbook.
    Play(6, "0 space down\n0.05 space up\n");
    bool hit = false;
    for (int i = 0; i < 60 && !hit; ++i) {
        Play(1);
        for (const BulletExplosionEffect* effect : entities.FindEntities<BulletExplosionEffect>())
            hit = hit || shows(effect->GetGameObject(), "hit_");
    }
    EXPECT_TRUE(hit);
    ASSERT_TRUE(host.CharacterManager()->Character() != nullptr);
    ASSERT_TRUE(host.CharacterManager()->Character()->Kill());
    Play(1);
    const auto& explosions = entities.FindEntities<TankExplosionEffect>();
    ASSERT_FALSE(explosions.empty());
    EXPECT_TRUE(shows(explosions.front()->GetGameObject(), "explosion_"));
}

// How long enemies stand still: over two minutes of each story level with a seeded random
// player, every time an enemy has not moved for more than 5 s counts once (however long it then
// stands), and the longest stand is kept. The hero has hearts to spare and the player never fires
// toward its own base (not from the bottom rows, nor down), so a run lasts until the enemies take
// the base or the level completes. Printed for the record; the bounds say "rare, and never for
// good".
class RandomKeys {
public:
    explicit RandomKeys(unsigned seed) : _state(seed) {}
    void Step(engine::Vector2 hero) {
        if (--_hold <= 0) {
            if (_held) engine::Keyboard::Release(*_held);
            static constexpr engine::Key Keys[] = {engine::Key::Up, engine::Key::Down, engine::Key::Left,
                                                   engine::Key::Right};
            const unsigned pick = Next() % 6;
            _held.reset();
            if (pick < 4) {
                _held = Keys[pick];
                _facing = Keys[pick];
                engine::Keyboard::Press(*_held);
            }
            _hold = 20 + static_cast<int>(Next() % 100);
        }
        const bool clear = hero.y >= 6.0f && _facing != engine::Key::Down;
        if (Next() % 4 == 0 && clear) {
            engine::Keyboard::Press(engine::Key::Space);
        } else {
            engine::Keyboard::Release(engine::Key::Space);
        }
    }

private:
    unsigned Next() {
        _state = _state * 1664525u + 1013904223u;
        return _state >> 8;
    }
    unsigned _state;
    std::optional<engine::Key> _held;
    engine::Key _facing = engine::Key::Up;  // a level's hero starts facing up
    int _hold = 0;
};

class EnemyStands : public LevelPlay, public ::testing::WithParamInterface<int> {};

TEST_P(EnemyStands, AreRareAndNeverForGood) {
    constexpr float StandSeconds = 5.0f;
    constexpr int Frames = 120 * 60;
    const int level = GetParam();
    LevelRunner& levels = Runner(level);
    RandomKeys keys(1000u + static_cast<unsigned>(level));
    struct Track {
        engine::Vector2 at;
        float still = 0.0f;
        bool counted = false;
    };
    // By tank and use: a pooled tank that comes back is another enemy.
    using TankUse = std::pair<const Monster*, std::uint32_t>;
    std::map<TankUse, Track> tracks;
    int stands = 0;
    int seen = 0;
    int runs = 0;
    std::size_t mostAlive = 0;
    float longest = 0.0f;
    LevelView* lastHost = nullptr;
    for (int frame = 0; frame < Frames; ++frame) {
        engine::Keyboard::BeginFrame();
        keys.Step(lastHost != nullptr ? Hero(*lastHost) : engine::Vector2{8.5f, 0.5f});
        engine::FrameLoop::RunFrame(FrameDelta);
        LevelView* host = levels.Host();
        if (host == nullptr) continue;
        if (levels.Level() != level) break;  // completed: the next level is not this one's
        if (host != lastHost) {
            tracks.clear();
            ++runs;
        }
        lastHost = host;
        const auto& monsters = host->EntityManager()->FindEntities<Monster>();
        mostAlive = std::max(mostAlive, monsters.size());
        std::map<TankUse, Track> next;
        for (const Monster* monster : monsters) {
            const engine::Vector3 p = monster->GetTransform().Position();
            const engine::Vector2 at{p.x, p.y};
            const TankUse key{monster, monster->Generation()};
            auto found = tracks.find(key);
            Track track = found != tracks.end() ? found->second : Track{at};
            if (found == tracks.end()) ++seen;
            if ((at - track.at).SqrMagnitude() > 1e-8f) {
                track = Track{at};
            } else {
                track.still += FrameDelta;
                longest = std::max(longest, track.still);
                if (track.still > StandSeconds && !track.counted) {
                    track.counted = true;
                    ++stands;
                }
            }
            next[key] = track;
        }
        tracks = std::move(next);
    }
    std::printf(
        "enemy stands, level %d: %d stands over 5 s among %d enemies in %d runs, longest %.1f s, at most %zu alive\n",
        level + 1, stands, seen, runs, static_cast<double>(longest), mostAlive);
    EXPECT_LE(stands, std::max(2, seen / 5));
    EXPECT_LT(longest, 30.0f);
    EXPECT_LE(mostAlive, 12u);
}

INSTANTIATE_TEST_SUITE_P(StoryLevels, EnemyStands, ::testing::Range(0, 6));

}  // namespace
