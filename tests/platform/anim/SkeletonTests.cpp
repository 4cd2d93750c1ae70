/*
 * Tests skeleton data, skins, animation tracks and the component that joins them, from parsing up
 * to the game's own assets. Data is loaded once and shared; an AnimationState advances its tracks
 * over that data and then writes a frame key into a Skeleton, which turns the key into a sprite
 * name through its skin. The track tests drive this by hand with Update followed by Apply, and the
 * component tests let engine frames do it. Many expectations rest on the fixture's clip lengths,
 * so changing a duration there changes the results here.
 */
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Built from a path set at compile time, so the tests do not depend on the working directory. File
// names are appended directly, hence the closing slash.
const std::string FixtureDir = std::string(TANKS_SOURCE_DIR) + "/tests/fixtures/anim/";

// The local static loads the file at the first call and hands the same constant data to later
// callers. If loading throws, the next call tries again.
std::shared_ptr<const SkeletonData> Tank() {
    static const auto data = SkeletonData::Load(FixtureDir + "tank.json");
    return data;
}

TEST(SkeletonDataTest, LoadsSkinsAndClipsInFileOrder) {
    const auto data = Tank();
    EXPECT_EQ(data->SkinNames(), (std::vector<std::string>{"default", "Orange", "Badge"}));
    EXPECT_EQ(data->ClipNames(), (std::vector<std::string>{"Idle Doc", "Move Doc", "Attack Doc", "Die"}));
    EXPECT_EQ(data->SetupFrame(), "idle_doc_0");
    ASSERT_NE(data->FindClip("Move Doc"), nullptr);
    EXPECT_FLOAT_EQ(data->FindClip("Move Doc")->duration, 0.4f);
    EXPECT_EQ(data->FindClip("Move doc"), nullptr);  // names are exact
    EXPECT_EQ(data->FindSkin("Nope"), nullptr);
    // An atlas is optional: this fixture has none, and the tests on it compare sprite names
    // without needing any image.
    EXPECT_EQ(data->Atlas(), nullptr);
}

TEST(SkeletonDataTest, FaultyFilesNameTheFault) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each row has one fault and a piece of the message it must cause. The value 1e300 is valid
    // JSON and fits a double but not a float, so it has to be refused by range, just like -1.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "JSON object"},
        {R"({"skins": [{"name": "a"}, {"name": "a"}]})", "duplicate skin \"a\""},
        {R"({"skins": [{"prefix": "x"}]})", "non-empty string \"name\""},
        {R"({"clips": [{"name": "c", "frames": []}]})", "needs a number \"duration\""},
        {R"({"clips": [{"name": "c", "duration": -1, "frames": []}]})", "0 or more seconds"},
        {R"({"clips": [{"name": "c", "duration": 1e300, "frames": []}]})", "0 or more seconds"},
        {R"({"clips": [{"name": "c", "duration": 1, "frames": [3]}]})", "non-empty string"},
        {R"({"clips": [{"name": "c", "duration": 1, "frames": ["a"]}, {"name": "c", "duration": 1, "frames": ["a"]}]})",
         "duplicate clip"},
        {R"({"atlas": "missing.json"})", "atlas does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SkeletonData::Parse(c.json, FixtureDir, "test.json");
            // Reached when Parse accepts a faulty text. ADD_FAILURE records it and lets the loop
            // go on, so one bad case does not hide the others.
            ADD_FAILURE() << "no error";
        } catch (const SkeletonDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
            // Searching backwards from position 0 can match at the very start alone, so this
            // checks that the message begins with the source name given to Parse.
            EXPECT_EQ(std::string(error.what()).rfind("test.json: ", 0), 0u) << error.what();
        }
    }
    EXPECT_THROW(SkeletonData::Load(FixtureDir + "absent.json"), SkeletonDataError);
}

TEST(SkeletonDataTest, FramesShareTheClipDuration) {
    const AnimationClip& move = *Tank()->FindClip("Move Doc");  // 4 frames over 0.4 s
    struct Case {
        float time;
        bool loop;
        int frame;
    };
    // Each frame lasts 0.1 s, so 0.15 s falls in frame 1. Past the end, 0.45 s wraps to 0.05 s and
    // frame 0 when looping, but stays on frame 3 when not; a negative time gives frame 0.
    const Case cases[] = {{0.0f, true, 0},  {0.05f, true, 0},  {0.15f, true, 1}, {0.35f, true, 3},
                          {0.45f, true, 0}, {0.45f, false, 3}, {9.0f, false, 3}, {-1.0f, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(move.FrameAt(c.time, c.loop), c.frame) << c.time << " loop " << c.loop;
    }
    // A clip without frames answers -1, so a caller must test the result before using it as an
    // index.
    const AnimationClip empty{"empty", 1.0f, {}};
    EXPECT_EQ(empty.FrameAt(0.5f, true), -1);
}

TEST(SkeletonTest, SkinsResolveFramesAndUnknownNamesAreLoggedAndIgnored) {
    Skeleton skeleton(Tank());
    EXPECT_EQ(skeleton.SpriteName(), "idle_doc_0");  // setup pose, no skin
    EXPECT_TRUE(skeleton.SetSkin("Orange"));
    EXPECT_EQ(skeleton.SpriteName(), "orange_idle_doc_0");
    {
        ConsoleCapture capture;
        EXPECT_FALSE(skeleton.SetSkin("Purple"));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no skin named \"Purple\""));
    }
    // The refused name left the earlier skin in place rather than falling back to none.
    EXPECT_EQ(skeleton.GetSkin()->Name(), "Orange");

    // A mixed skin: later skins win, the prefix fills what no table names.
    auto mixed = std::make_shared<Skin>("_mixed-skin");
    // The order of the two calls decides the result: Badge comes last, so its badge_idle beats
    // orange_idle_doc_0, while die_0 falls through to the Orange prefix. Swapping them could
    // change which name wins.
    mixed->AddSkin(*Tank()->FindSkin("Orange"));
    mixed->AddSkin(*Tank()->FindSkin("Badge"));
    // A skin given by pointer need not be listed in the data, unlike one chosen by name.
    skeleton.SetSkin(mixed);
    EXPECT_EQ(skeleton.SpriteName(), "badge_idle");
    skeleton.SetFrameKey("die_0");
    EXPECT_EQ(skeleton.SpriteName(), "orange_die_0");
}

// Holds a state and a skeleton over the same data and drives them without the engine, so time
// moves by exactly what Step is given.
class AnimationTrackTest : public ::testing::Test {
protected:
    AnimationState state{Tank()};
    Skeleton skeleton{Tank()};
    std::vector<std::string> log;

    // The assertion needs a function that returns void, and on failure it leaves this helper but
    // not the calling test. The name is copied into the listener because it runs long after this
    // call.
    void Listen(TrackEntry* entry, std::string name) {
        ASSERT_NE(entry, nullptr);
        entry->OnComplete([this, name](TrackEntry&) { log.push_back(name); });
    }
    // Update moves the tracks and Apply then poses the skeleton from them. The order matters when
    // a listener resets the pose during a step: the tracks still playing draw over it before the
    // step ends.
    void Step(float delta, int times = 1) {
        for (int i = 0; i < times; ++i) {
            state.Update(delta);
            state.Apply(skeleton);
        }
    }
};

TEST_F(AnimationTrackTest, SinglePlayCompletesOnceAndHoldsItsLastFrame) {
    Listen(state.SetAnimation(0, "Die", false), "die");
    Step(0.5f);
    EXPECT_TRUE(log.empty());
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"die"}));
    // Two more seconds pass over the finished entry without a second completion.
    Step(0.5f, 4);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(skeleton.FrameKey(), "die_1");
    EXPECT_NE(state.GetCurrent(0), nullptr);  // stays until cleared
}

TEST_F(AnimationTrackTest, LoopingEntryCompletesAtEveryLoopEnd) {
    Listen(state.SetAnimation(0, "Idle Doc", true), "loop");  // 0.5 s
    // Three steps reach 0.375 s, short of the 0.5 s loop; the fourth ends it exactly. The eight
    // after that add 1 s, which is two more loops and brings the count to three.
    Step(0.125f, 3);
    EXPECT_TRUE(log.empty());
    Step(0.125f);
    EXPECT_EQ(log.size(), 1u);
    Step(0.125f, 8);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(AnimationTrackTest, ShootTrackDrawsOverMoveTrackAndClearsItselfOnCompletion) {
    ASSERT_NE(state.SetAnimation(0, "Move Doc", true), nullptr);
    TrackEntry* shoot = state.SetAnimation(1, "Attack Doc", false);
    ASSERT_NE(shoot, nullptr);
    // A finished entry stays on its track and goes on showing its last frame, so the listener has
    // to clear the track itself to uncover the move clip below.
    shoot->OnComplete([&](TrackEntry&) {
        log.push_back("shot");
        state.ClearTrack(1);
        skeleton.SetToSetupPose();
    });
    // The shot's three frames share 0.3 s, so 0.125 s is in its second frame, and the higher track
    // covers the lower one.
    Step(0.125f);
    EXPECT_EQ(skeleton.FrameKey(), "attack_doc_1");
    Step(0.125f, 2);  // 0.375 s: the shot ended at 0.3
    EXPECT_EQ(log, (std::vector<std::string>{"shot"}));
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    // The move clip has 0.1 s frames, so 0.375 s is its fourth. The setup pose set by the listener
    // has already been drawn over.
    EXPECT_EQ(skeleton.FrameKey(), "move_doc_3");  // the move clip kept running underneath
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.375f);
}

TEST_F(AnimationTrackTest, ClearedOrReplacedEntriesCompleteNoMore) {
    Listen(state.SetAnimation(0, "Attack Doc", false), "first");
    Listen(state.SetAnimation(1, "Attack Doc", false), "cleared");
    Step(0.125f);
    Listen(state.SetAnimation(0, "Die", false), "second");  // replaces "first"
    state.ClearTrack(1);
    // Both old entries had run 0.125 s of 0.3 s, so this step would have completed them had they
    // still been on their tracks.
    Step(0.5f);
    EXPECT_TRUE(log.empty());
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST_F(AnimationTrackTest, ListenerMayPlayANewClipOnItsTrack) {
    // The attack-then-move pattern: at completion play the looping clip on the same track.
    TrackEntry* attack = state.SetAnimation(0, "Attack Doc", false);
    ASSERT_NE(attack, nullptr);
    attack->OnComplete([&](TrackEntry&) {
        log.push_back("attack");
        // SetAnimation replaces the very entry whose listener is running, and the listener still
        // uses its captures afterwards. The state must therefore keep that entry and its callback
        // intact until the call returns.
        Listen(state.SetAnimation(0, "Move Doc", true), "move");
    });
    Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"attack"}));
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "Move Doc");
    // A clip started by a listener is not advanced by the update in progress; it stands at 0 until
    // the next step.
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.0f);
    Step(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"attack", "move"}));
}

// Entries are reused once their track is cleared or replaced: a new play carries nothing of an
// old one, and listeners added by a listener wait for the next completion.
TEST_F(AnimationTrackTest, ReplayedTracksStartFreshAndAddedListenersWaitForTheNextCompletion) {
    TrackEntry* loop = state.SetAnimation(0, "Idle Doc", true);  // 0.5 s
    ASSERT_NE(loop, nullptr);
    loop->OnComplete([&](TrackEntry& entry) {
        log.push_back("a");
        // The size test adds the second listener in the first completion alone; without it each
        // loop would add one more "b".
        if (log.size() == 1) entry.OnComplete([&](TrackEntry&) { log.push_back("b"); });
    });
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // At the second loop end the listeners run in the order they were added, so "a" comes before
    // "b".
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));

    state.ClearTrack(0);
    ASSERT_NE(state.SetAnimation(0, "Idle Doc", true), nullptr);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.0f);
    // Two full loops of the new play pass with nobody listening, so the log stays at three
    // entries.
    Step(0.5f, 2);
    EXPECT_EQ(log.size(), 3u) << "the cleared play's listeners are gone";

    Listen(state.SetAnimation(0, "Die", false), "die");  // replaces the loop
    Step(0.5f, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "die"}));
}

// Entries let go of while a completion pass holds them are kept for later plays: a reused one
// must carry none of the listeners of the play it came from.
TEST_F(AnimationTrackTest, EntriesReplacedDuringTheirCompletionAreReusedClean) {
    int shots = 0;
    // A std::function lets the lambda call itself through its own captured name. It is a local
    // captured by reference, so it has to outlive the listeners that use it.
    std::function<void()> shoot = [&] {
        TrackEntry* entry = state.SetAnimation(1, "Attack Doc", false);  // 0.3 s
        ASSERT_NE(entry, nullptr);
        // Copied into a constant because the shared counter moves on with each new shot, while a
        // listener must keep reporting its own number.
        const int shot = ++shots;
        entry->OnComplete([&, shot](TrackEntry&) {
            log.push_back("shot " + std::to_string(shot));
            if (shot % 2 == 1) {
                shoot();  // the next shot replaces this one from inside its completion
            } else {
                state.ClearTrack(1);
            }
        });
    };
    shoot();
    // Shot 1 starts shot 2 from inside its completion, shot 2 clears the track and the loop starts
    // shot 3, and shot 3 starts shot 4. That covers replacing and clearing in turn, and a listener
    // left on a reused entry would log an extra line.
    for (int i = 0; i < 3; ++i) {
        Step(0.3f);
        if (state.GetCurrent(1) == nullptr) shoot();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"shot 1", "shot 2", "shot 3"}));
    Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"shot 1", "shot 2", "shot 3", "shot 4"}));
}

TEST_F(AnimationTrackTest, SetupPoseShowsWhenNoTrackPlays) {
    ASSERT_NE(state.SetAnimation(0, "Die", false), nullptr);
    Step(0.6f);
    EXPECT_EQ(skeleton.FrameKey(), "die_1");
    // Emptying the tracks does not touch the skeleton, so the last frame stays until someone
    // resets the pose.
    state.ClearTracks();
    Step(0.1f);
    EXPECT_EQ(skeleton.FrameKey(), "die_1");  // nothing poses it
    skeleton.SetToSetupPose();
    Step(0.1f);
    EXPECT_EQ(skeleton.FrameKey(), "idle_doc_0");
}

TEST_F(AnimationTrackTest, UnknownClipsAndBadTracksAreLoggedAndIgnored) {
    ASSERT_NE(state.SetAnimation(0, "Idle Doc", true), nullptr);
    // Made after the valid call, so the count below covers just the three refused ones.
    ConsoleCapture capture;
    EXPECT_EQ(state.SetAnimation(0, "Fly", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "Idle Doc", true), nullptr);
    // MaxTracks is a count, which makes it the first index past the end.
    EXPECT_EQ(state.SetAnimation(AnimationState::MaxTracks, "Idle Doc", true), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no clip named \"Fly\""));
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "Idle Doc");
    // Clearing an unused or a negative track is harmless, and asking for a track that holds
    // nothing gives null.
    state.ClearTrack(7);
    state.ClearTrack(-3);
    EXPECT_EQ(state.GetCurrent(99), nullptr);
}

// Needs no members of its own; the base is there because these tests create objects and run
// frames, unlike the track tests.
class SkeletonAnimationTest : public testsupport::ProcessTest {
protected:
};

TEST_F(SkeletonAnimationTest, UpdatesEachFrameAndMirrorsByScale) {
    GameObject& tank = GameObject::Create("tank");
    auto& animation = tank.AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(animation.IsValid());
    animation.SetSkeletonData(Tank());
    // Setting the data is followed by Initialize before the component is checked as valid and its
    // state and skeleton are used.
    animation.Initialize(false);
    ASSERT_TRUE(animation.IsValid());

    int completions = 0;
    // The listener is chained straight onto the returned pointer, so a clip name missing from the
    // fixture would crash here instead of failing a check.
    animation.GetAnimationState()->SetAnimation(0, "Attack Doc", false)->OnComplete([&](TrackEntry&) {
        ++completions;
    });
    for (int i = 0; i < 5; ++i) FrameLoop::RunFrame(0.0625f);  // 0.3125 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(animation.GetSkeleton()->FrameKey(), "attack_doc_2");

    animation.GetSkeleton()->SetScaleX(-1.0f);
    // LateUpdate turns the sign of the scale into the flip flags. It is called directly here, and
    // later the same result comes from a whole frame.
    animation.LateUpdate();
    EXPECT_TRUE(animation.FlipX());
    EXPECT_FALSE(animation.FlipY());
    animation.GetSkeleton()->SetScaleX(1.0f);
    animation.GetSkeleton()->SetScaleY(-1.0f);
    FrameLoop::RunFrame(0.0625f);
    EXPECT_FALSE(animation.FlipX());
    EXPECT_TRUE(animation.FlipY());
}

TEST_F(SkeletonAnimationTest, DataGivenAtCreationInitialisesAtAwakeAndLoadsAreShared) {
    const auto data = SkeletonData::LoadShared(FixtureDir + "tank.json");
    // Both spellings lead to one file and must give the same object; comparing shared pointers
    // compares addresses, not contents.
    EXPECT_EQ(SkeletonData::LoadShared(FixtureDir + "../anim/tank.json"), data);
    GameObject& tank = GameObject::Create("tank");
    auto& animation = tank.AddComponent<SkeletonAnimation>(data);
    // Data passed at creation makes the component usable at once, with no call to Initialize.
    ASSERT_TRUE(animation.IsValid());
    EXPECT_EQ(animation.GetSkeleton()->FrameKey(), "idle_doc_0");
}

TEST_F(SkeletonAnimationTest, ManualUpdatesStopTheFrameHook) {
    GameObject& tank = GameObject::Create("tank");
    auto& animation = tank.AddComponent<SkeletonAnimation>();
    animation.SetSkeletonData(Tank());
    animation.Initialize(true);
    animation.SetUpdatesManually(true);
    animation.GetAnimationState()->SetAnimation(0, "Move Doc", true);
    // A quarter of a second of engine time passes, yet the track stays at 0 because the component
    // has been told to leave updates to its owner.
    FrameLoop::RunFrame(0.25f);
    EXPECT_FLOAT_EQ(animation.GetAnimationState()->GetCurrent(0)->TrackTime(), 0.0f);
    // The given 0.1 s is one frame of the clip, so the pose moves to its second.
    animation.UpdateAnimation(0.1f);
    animation.LateUpdate();
    EXPECT_EQ(animation.GetSkeleton()->FrameKey(), "move_doc_1");
}

TEST_F(SkeletonAnimationTest, ReinitialisingWithOtherDataDropsTheOldTracks) {
    GameObject& tank = GameObject::Create("tank");
    auto& animation = tank.AddComponent<SkeletonAnimation>();
    animation.SetSkeletonData(Tank());
    animation.Initialize(false);
    int oldCompletions = 0;
    animation.GetAnimationState()->SetAnimation(0, "Idle Doc", true)->OnComplete([&](TrackEntry&) {
        ++oldCompletions;
        // A listener that swaps the asset mid-update must not pull the state from under it.
        animation.SetSkeletonData(SkeletonData::Load(FixtureDir + "lily.json"));
        animation.Initialize(true);
    });
    // Half a second ends one loop, and the listener replaces data and state while this update is
    // still working on them. The old state has to live until the update returns, and its track
    // must not carry over.
    animation.UpdateAnimation(0.5f);
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_EQ(animation.GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(animation.GetSkeleton()->FrameKey(), "close_idle_0");
    EXPECT_NE(animation.GetAnimationState()->SetAnimation(0, "Open Idle", true), nullptr);
    // The new clip advances by a full second, and the old listener stays silent because it went
    // with the old state.
    animation.UpdateAnimation(1.0f);
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_EQ(animation.GetSkeleton()->FrameKey(), "open_idle_0");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Walks each skin with each frame of each clip, since a skin can rename a frame and a gap may show
// under one skin alone. The failure message names skin, clip and frame.
TEST(SkeletonAssetTest, EveryFrameOfEverySkinIsInTheAtlas) {
    for (const char* file : {"hero_tank.json", "enemy_tank.json"}) {
        SCOPED_TRACE(file);
        const auto data = SkeletonData::Load(std::string(TANKS_ASSET_DIR) + "/skeletons/" + file);
        // Without an atlas no sprite could be found at all, so the test stops here instead of
        // reporting each frame.
        ASSERT_NE(data->Atlas(), nullptr);
        Skeleton skeleton(data);
        for (const auto& skin : data->Skins()) {
            skeleton.SetSkin(skin);
            for (const AnimationClip& clip : data->Clips()) {
                for (const std::string& frame : clip.frames) {
                    skeleton.SetFrameKey(frame, clip.rotation);
                    EXPECT_NE(skeleton.FindSprite(), nullptr) << skin->Name() << " / " << clip.name << " / " << frame;
                }
            }
        }
    }
    const auto hero = SkeletonData::Load(std::string(TANKS_ASSET_DIR) + "/skeletons/hero_tank.json");
    // Clip names are matched exactly, so renaming one in the asset, even by case, fails here.
    for (const char* clip : {"Idle Ngang", "Idle Doc", "Move Ngang", "Move Doc", "Attack Ngang", "Attack Doc", "Die"}) {
        EXPECT_NE(hero->FindClip(clip), nullptr) << clip;
    }
}

}  // namespace
}  // namespace engine
