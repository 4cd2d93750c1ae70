// Recorded traces of play: every frame, the pose of every body in play and the level's events,
// folded into one digest per run. The digests were taken before the physics layer learned to
// skip work it found unneeded; a change that moves any body by one ulp, loses or reorders a
// contact's effect (a block that stays, a bullet that lives a step longer) or changes an event
// changes its run's digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "game/GameBoot.h"
#include "game/InputScript.h"
#include "game/support/LevelRunner.h"
#include "gameplay/level/LevelView.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/Body.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/ProcessState.h"
#include "support/SeededKeyPlayer.h"

namespace {

using namespace App;

constexpr float FrameDelta = 1.0f / 60.0f;

// FNV-1a over 64 bits: enough to tell runs apart, and the same on every machine.
class Digest {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            _value = (_value ^ ((value >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void Add(const std::string& text) {
        for (const char c : text) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        Add(0xffu);
    }
    [[nodiscard]] std::uint64_t Value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

// The four arrows, with one draw in five standing still.
constexpr engine::Key PlayerDirections[] = {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right};

struct PlayRun {
    const char* name;
    int level;           // the story level the runner starts on
    std::uint32_t seed;  // the player's, and the game's random generator's
    bool script;         // the bundled play script's keys instead of the seeded player
    int frames;
    std::uint64_t digest;  // recorded
};

// Seeds 42 and 1 are the benchmarks', 7 and 20261227 the soak's.
const PlayRun Runs[] = {
    {"Level1Script", 0, 1, true, 1200, 0x2a469eda38142783ull},
    {"Level1Seed7", 0, 7, false, 2400, 0xcf03a30c818990b1ull},
    {"Level2Seed20261227", 1, 20261227, false, 2400, 0x92470f6acf35b708ull},
    {"Level3Seed42", 2, 42, false, 2400, 0x82976f3aa050cc60ull},
    {"Level4Seed7", 3, 7, false, 2400, 0xca4995912072cf0dull},
    {"Level5Seed42", 4, 42, false, 2400, 0x6ea52c018a52d34full},
    {"Level6Seed1", 5, 1, false, 2400, 0x90b4d5305abc5eb6ull},
    {"Level6Seed20261227", 5, 20261227, false, 2400, 0x86c8b245b6c57a5bull},
};

class PlayTrace : public testsupport::ProcessTestWithParam<PlayRun> {};

// One frame's bodies in play, sorted so that the digest does not depend on the order the level
// happened to make its objects in.
void AddFrame(const LevelView* host, Digest& digest) {
    using Pose = std::tuple<std::string, std::uint32_t, std::uint32_t, std::uint32_t>;
    std::vector<Pose> poses;
    if (host != nullptr) {
        for (const engine::Body* body : host->GetGameObject().GetComponentsInChildren<engine::Body>()) {
            if (!body->IsInSimulation()) continue;
            const engine::Transform& transform = body->GetTransform();
            const engine::Vector3 at = transform.Position();
            poses.emplace_back(body->GetGameObject().Name(), std::bit_cast<std::uint32_t>(at.x),
                               std::bit_cast<std::uint32_t>(at.y), std::bit_cast<std::uint32_t>(transform.RotationZ()));
        }
    }
    std::sort(poses.begin(), poses.end());
    digest.Add(poses.size());
    for (const auto& [name, x, y, degrees] : poses) {
        digest.Add(name);
        digest.Add((static_cast<std::uint64_t>(x) << 32) | y);
        digest.Add(degrees);
    }
}

TEST_P(PlayTrace, MatchesTheRecordedDigest) {
    const PlayRun& run = GetParam();
    engine::ConsoleCapture quiet;
    engine::Random::Seed(run.seed);
    const BootedGame game = GameBoot::Boot(Orvane::ServiceLocator::Instance(), TANKS_ASSET_DIR);
    Digest digest;
    std::vector<std::string> lines;
    testsupport::SeededKeyPlayer player(run.seed, PlayerDirections, 1);
    auto& runner = engine::GameObject::Create("LevelScreen")
                       .AddComponent<LevelRunner>(
                           game.assets, game.factory,
                           [&](const std::string& line) {
                               lines.push_back(line);
                               digest.Add(line);
                               if (line.find(" started") != std::string::npos) {
                                   player.HoldFire(90);
                               }
                           },
                           run.level);
    std::optional<InputScript> script;
    if (run.script) {
        std::string error;
        script = InputScript::Load(std::string(TANKS_ASSET_DIR) + "/levels/level_01_play.txt", &error);
        ASSERT_TRUE(script) << error;
    }
    for (int frame = 0; frame < run.frames; ++frame) {
        engine::Keyboard::BeginFrame();
        if (script) {
            // Only its keys: the runner has no pause dialog to tap.
            script->Apply(static_cast<float>(frame) * FrameDelta);
        } else {
            player.Step();
        }
        engine::FrameLoop::RunFrame(FrameDelta);
        AddFrame(runner.Host(), digest);
    }
    engine::Keyboard::Reset();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(digest.Value(), run.digest) << "digest 0x" << std::hex << digest.Value() << " after events:\n"
                                          << [&] {
                                                 std::string all;
                                                 for (const auto& line : lines) all += line + "\n";
                                                 return all;
                                             }();
}

INSTANTIATE_TEST_SUITE_P(Runs, PlayTrace, ::testing::ValuesIn(Runs),
                         [](const ::testing::TestParamInfo<PlayRun>& info) { return std::string(info.param.name); });

}  // namespace
