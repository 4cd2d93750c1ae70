/*
 * Puts blocks, the house, water and falling blocks into a WorldFixture and compares the map's
 * blocks, tiles and matrix entries before and after each event. Every test builds a fresh world,
 * so the totals it counts belong to what it placed itself. Entities are changed by Kill,
 * TakeDamage or by stepping the world. The falling block is not taken ready-made from the fixture:
 * its test registers a template and a factory entry first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/boosters/RandomBoosterManager.h"
#include "gameplay/hero/Character.h"
#include "gameplay/support/WorldFixture.h"
#include "gameplay/view/SpriteAnimatorConfig.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/FallBlock.h"
#include "gameplay/world/House.h"
#include "gameplay/world/PhysicsConfig.h"
#include "gameplay/world/Water.h"
#include "platform/core/Console.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using namespace App;
using App::Testing::WorldFixture;

TEST(BlockTest, FootprintHoldsTilesAndWallEntriesUntilTheBlockEnds) {
    WorldFixture world;
    // A 2 by 2 block at (4, 6) covers x 4 to 5 and y 6 to 7, which gives four cells and four
    // matrix ids.
    Block& block = world.AddBlock(4, 6, true, 2, 2);
    const std::pair<int, int> cells[] = {{4, 6}, {4, 7}, {5, 6}, {5, 7}};
    ASSERT_EQ(block.MatrixIds().size(), 4u);
    for (const auto& [x, y] : cells) {
        EXPECT_EQ(world.map->MatrixEntriesAt(x, y), 1) << x << "," << y;
        EXPECT_EQ(world.map->GetBlock({x, y}), &block);
    }
    // This block is the only one in the world, so every matrix entry must be one of its walls.
    for (const auto& [id, entry] : world.map->matrix) {
        EXPECT_EQ(entry.mask, PhysicsConfig::BlockMask);
        EXPECT_EQ(entry.cost, PhysicsConfig::WallCost);
    }
    // No step follows, so Kill itself has to free the cells, the tiles and the block list. The ids
    // must go too, or a reused block would still hold entries that are no longer its own.
    block.Kill();
    EXPECT_TRUE(world.map->matrix.empty());
    EXPECT_TRUE(world.map->tiles.empty());
    EXPECT_TRUE(world.map->blocks.empty());
    EXPECT_TRUE(block.MatrixIds().empty()) << "a pooled block begins its next use clean";
}

TEST(BlockTest, MissingSpriteIsLoggedWithTheTileName) {
    WorldFixture world;
    Block& block = world.AddBlock(1, 1, true);
    // Only SoftBlock_60 has an entry, so asking for Blank takes the missing-sprite path.
    block.SetConfigsMap({{TileType::SoftBlock_60, {}}});
    // Capturing starts after the setup, so the line found below comes from SetAuxSkin.
    engine::ConsoleCapture capture;
    block.SetAuxSkin(TileType::Blank);
    bool logged = false;
    for (const auto& line : capture.Lines()) {
        logged = logged || line.text == "Missing block for tile Blank";
    }
    EXPECT_TRUE(logged);
}

// A drop passes two gates: the block's chance, then the manager's weights. Rate 0 with weight 1
// gives nothing, rate 1 with weight 1 gives a pickup, and rate 1 with weight 0 leaves the manager
// nothing to choose. Rates of 0 and 1 keep chance out of the result.
TEST(BlockTest, DropAsksTheBoosterManagerOnlyWhenTheChanceAllows) {
    struct Case {
        float dropRate;
        bool weighted;
        bool expectPickup;
    };
    for (const Case& c : {Case{0.0f, true, false}, Case{1.0f, true, true}, Case{1.0f, false, false}}) {
        SCOPED_TRACE(c.dropRate);
        WorldFixture world;
        world.config->boosterDropRate = c.dropRate;
        world.characters->BoosterManager().SetDropBoosterRateConfig({{BoosterType::Heart, c.weighted ? 1.0f : 0.0f}});
        DefaultBlockConfig config;
        config.SetIsDestroyable(true);
        // The block must also allow a drop itself; this stays on in all three cases so that only
        // the two gates differ.
        config.SetCanDropBooster(true);
        config.SetWidth(1);
        config.SetHeight(1);
        auto* block = world.map->AddBlock(3, 3, 0, TileType::SoftBlock_60, TileType::Blank, config);
        block->Kill();
        // Kill clears the block's own tile, so a tile found here is the pickup that replaced it.
        const auto tile = world.map->GetTile(3, 3);
        EXPECT_EQ(tile.has_value(), c.expectPickup);
        if (tile) {
            EXPECT_EQ(tile->Type, TileType::Booster);
        }
    }
}

TEST(HouseTest, WallKeepsBlocksAlreadyStandingAndDamageFailsOnce) {
    WorldFixture world;
    // This block stands where the house will build its wall, and has to survive that.
    Block& existing = world.AddBlock(12, 4, false, 1, 1, TileType::Blank);
    House& house = world.AddHouse();
    // The wall fits columns 10 and 15 over rows 0 to 4 plus row 4 over columns 11 to 14: 5 + 5 + 4
    // = 14. The existing block at (12, 4) is one of them, so it is neither doubled nor replaced.
    EXPECT_EQ(world.map->blocks.size(), 14u);
    EXPECT_EQ(world.map->GetBlock({12, 4}), &existing);
    EXPECT_TRUE(world.map->GetBlock({10, 0})->IsDestroyable());
    EXPECT_EQ(world.map->GetBlock({15, 4})->Skin(), TileType::SoftBlock_60);

    house.TakeDamage();
    // A second hit on a dead house must not report the failure again, hence the single event
    // below.
    house.TakeDamage();
    EXPECT_FALSE(house.IsAlive());
    EXPECT_THAT(world.stateEvents, testing::ElementsAre("failed:Killed"));
}

TEST(WaterTest, ShowsOnlyItsSkinAndAnimatesWithTheSteps) {
    WorldFixture world;
    // Four frames share a cycle of 1.0 s, so each lasts 0.25 s. The names are the indices, which
    // lets the checks tell the frames apart.
    std::vector<engine::Sprite> frames(4);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].name = std::to_string(i);
    }
    auto animation = std::make_shared<SpriteAnimatorConfig>(1.0f, frames);
    // The looks are handed over before SetSkin, which has to pick one of them. Children are
    // created in loop order, so child 0 is Skin63 and child 1 is Skin365.
    Water& water = Orvane::EntityManagerExtensions::CreateEntity<Water>(*world.manager, [&](Water& made) {
        std::vector<Water::Configs> looks;
        for (Water::WaterSkin skin : {Water::WaterSkin::Skin63, Water::WaterSkin::Skin365}) {
            auto& layer = engine::GameObject::Create(ToString(skin), &made.GetTransform());
            looks.push_back({skin, &layer.GetTransform(), animation, &layer.AddComponent<engine::SpriteRenderer>()});
        }
        made.SetSkinAndLayers(std::move(looks));
        made.SetSkin(Water::WaterSkin::Skin365);
    });
    auto* shown = water.GetTransform().GetChild(1).GetGameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(water.GetTransform().GetChild(0).GetGameObject().ActiveSelf());
    EXPECT_TRUE(water.GetTransform().GetChild(1).GetGameObject().ActiveSelf());
    // 15 steps of 1/60 s make 0.25 s, just enough to reach frame 1.
    world.Step(15);
    ASSERT_NE(shown->GetSprite(), nullptr);
    // Compared with the animation's own answer for the water's clock first; the next line pins the
    // actual frame, so both cannot drift together.
    EXPECT_EQ(shown->GetSprite()->name, animation->GetSprite(water.Time())->name);
    EXPECT_EQ(shown->GetSprite()->name, "1");

    // Another skin's renderer gets the frame on the next step, though the frame stays the same.
    water.SetSkin(Water::WaterSkin::Skin63);
    // At 16/60 s, about 0.27 s, frame 1 still holds. A renderer refreshed only when the frame
    // changes would stay empty here.
    world.Step();
    auto* other = water.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(other->GetSprite(), nullptr);
    EXPECT_EQ(other->GetSprite()->name, "1");
}

}  // namespace

namespace {

using namespace App;
using App::Testing::WorldFixture;

// The block is placed at x 8. A hero at x 8.5 is crushed and one at 9.5, a cell further on, lives.
TEST(FallBlockTest, MarksItsCellWhileFallingThenWallsItAndCrushesTheTankOnIt) {
    struct Case {
        engine::Vector2 hero;
        bool crushed;
    };
    for (const Case& c : {Case{{8.5f, 0.5f}, true}, Case{{9.5f, 0.5f}, false}}) {
        SCOPED_TRACE(c.hero.x);
        WorldFixture world;
        // The template gives the component its sprite and shadow layers directly, so they are in
        // place before an entity is created from it.
        engine::Templates::RegisterType<FallBlock>("FallBlock", [](engine::GameObject& object) {
            object.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
            object.AddComponent<engine::BoxCollider>();
            auto& block = object.AddComponent<FallBlock>();
            block.SetRenderLayer(
                &engine::GameObject::Create("Sprite", &object.GetTransform()).AddComponent<engine::SpriteRenderer>());
            block.SetShadowLayer(&engine::GameObject::Create("Shadow", &object.GetTransform()));
        });
        world.factory->Add<FallBlock>();
        Character& hero = world.SpawnHero(c.hero);
        FallBlock& block =
            Orvane::EntityManagerExtensions::CreateEntity<FallBlock>(*world.manager, [](FallBlock& made) {
                made.GetTransform().SetLocalPosition({8.0f, 0.0f, 0.0f});
            });
        ASSERT_EQ(world.map->matrix.size(), 1u);
        // Before the fall the cell carries only a cost that marks it as a possible landing place.
        EXPECT_EQ(world.map->matrix.begin()->second.cost, PhysicsConfig::PossibleFallBlockCost);
        block.Fall(0.1f, 0.3f);
        // 0.6 s is longer than 0.1 + 0.3, so the fall is over when the checks run.
        world.Run(0.6f);
        // Still one entry: the wall takes the place of the marker and is not added beside it.
        ASSERT_EQ(world.map->matrix.size(), 1u);
        EXPECT_EQ(world.map->matrix.begin()->second.mask, PhysicsConfig::BlockMask) << "landed: a wall";
        // The block must hold the id of the new entry, since Kill removes the wall through it.
        EXPECT_EQ(block.MatrixId(), world.map->matrix.begin()->first);
        EXPECT_EQ(hero.IsAlive(), !c.crushed);
        block.Kill();
        EXPECT_TRUE(world.map->matrix.empty());
    }
}

}  // namespace
