// Every shipped story level built for real: the level check lets it through, the runner loads it
// into a level host with the game's templates (map building handles every tile), and the built
// level has the hero on its start cell, the base with its whole wall, free spawn squares and no
// console error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/Cell.h"
#include "core/services/ServiceLocator.h"
#include "game/GameBoot.h"
#include "game/LevelCheck.h"
#include "game/support/LevelRunner.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/level/LevelView.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IMapManager.h"
#include "kit/entity/IEntityManager.h"
#include "platform/core/Console.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

namespace {

using namespace App;

// The cells around the base's place (11-14 by 0-3) where it builds its wall.
constexpr Orvane::Cell WallCells[] = {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {11, 4}, {12, 4},
                                      {13, 4}, {14, 4}, {15, 0}, {15, 1}, {15, 2}, {15, 3}, {15, 4}};
// Lower-left cells of the 2 x 2 squares where queued enemies come in.
constexpr Orvane::Cell SpawnSquares[] = {{0, 24}, {12, 24}, {24, 24}};

// One story level, by index, per case.
class StoryLevelBuild : public testsupport::ProcessTestWithParam<int> {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        const BootedGame game = GameBoot::Boot(Orvane::ServiceLocator::Instance(), TANKS_ASSET_DIR);
        assets = game.assets;
        factory = game.factory;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }

    std::shared_ptr<const GameplayAssets> assets;
    std::shared_ptr<Orvane::EntityFactory> factory;
};

TEST_P(StoryLevelBuild, BuildsWellFormed) {
    const int index = GetParam();
    const auto& levels = assets->StoryLevelConfigs();
    ASSERT_LT(static_cast<std::size_t>(index), levels.size());
    const std::string name = "level " + std::to_string(index + 1);
    EXPECT_EQ(LevelCheck::Problems(*levels[static_cast<std::size_t>(index)]), std::vector<std::string>{});

    engine::ConsoleCapture console;
    std::vector<std::string> lines;
    auto& runner = engine::GameObject::Create("LevelScreen")
                       .AddComponent<LevelRunner>(
                           assets, factory, [&lines](const std::string& line) { lines.push_back(line); }, index);
    Frames(2);  // the level is loaded and its things have begun; no enemy is in yet
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.front().rfind(name + " started: ", 0), 0u) << lines.front();
    LevelView* host = runner.Host();
    ASSERT_NE(host, nullptr);

    EXPECT_EQ(host->CharacterManager()->Position(), (engine::Vector2{8.5f, 0.5f}));
    EXPECT_EQ(host->EntityManager()->FindEntities<House>().size(), 1u);
    const IMapManager& map = *host->MapManager();
    for (const Orvane::Cell& cell : WallCells) {
        EXPECT_NE(map.GetBlock(cell), nullptr) << "no wall block on (" << cell.x << ", " << cell.y << ")";
    }
    for (const Orvane::Cell& square : SpawnSquares) {
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) {
                const Orvane::Cell cell{square.x + dx, square.y + dy};
                EXPECT_EQ(map.GetBlock(cell), nullptr) << "block on spawn cell (" << cell.x << ", " << cell.y << ")";
            }
        }
    }
    for (const auto& line : console.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(StoryLevels, StoryLevelBuild, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
