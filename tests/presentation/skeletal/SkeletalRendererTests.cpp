/*
 * Drives the skeletal renderer, the renderer that swaps whole renderers by skin id, the skin
 * config and the prefix-filtering atlas wrapper against a small hero skeleton parsed from an
 * in-memory string. The fixture's one build routine serves both the objects made directly and the
 * "Test/Hero" template that the skin configs name. Order matters throughout: components go onto an
 * inactive object, receive their configs and skin, and run their creation step only when the
 * object turns active. Time moves only through explicit UpdateAnimation, ProcessUpdate or RunFrame
 * calls, so the expected track times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "support/ProcessState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "presentation/skeletal/AnimationRendererExtensions.h"
#include "presentation/skeletal/ExtendSkeletalAtlasAsset.h"
#include "presentation/skeletal/MultiAnimationSkinRenderer.h"
#include "presentation/skeletal/SkeletalAnimationConfigs.h"
#include "presentation/skeletal/SkeletalAnimationRenderer.h"

namespace {

using namespace Orvane;

// The two named skins resolve frames differently, which the mixing test relies on: "red" puts its
// prefix before a frame name, so idle_0 becomes red_idle_0, while "hat" replaces walk_0 alone.
// Changing a duration here also changes the loop counts expected further down.
constexpr const char* HeroJson = R"({
  "setup": "stand",
  "skins": [{"name": "default"}, {"name": "red", "prefix": "red_"}, {"name": "hat", "frames": {"walk_0": "hat_walk"}}],
  "clips": [{"name": "Idle", "duration": 0.4, "frames": ["idle_0", "idle_1"]},
            {"name": "Walk", "duration": 1.0, "frames": ["walk_0", "walk_1"]}]
})";

// Pairs the id that callers play with a clip name in the skeleton. The flag is whether the clip
// loops and the number is its track, so idle and walk can run side by side on tracks 0 and 1. The
// last entry deliberately names a clip that HeroJson lacks.
std::vector<SkeletalAnimationRenderer::Config> Clips() {
    return {{std::make_shared<ScriptableSkeletalAnimationConfigImpl>("idle", true, 0), "Idle"},
            {std::make_shared<ScriptableSkeletalAnimationConfigImpl>("walk", false, 1), "Walk"},
            {std::make_shared<ScriptableSkeletalAnimationConfigImpl>("broken", false, 0), "No Such Clip"}};
}

class SkeletalRendererTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        data = engine::SkeletonData::Parse(HeroJson, ".", "hero");
        // The callback captures the fixture and reads its data when a copy is built, so the
        // template may only be used while the fixture lives. It passes no skin, because the skin
        // config chooses one.
        engine::Templates::Register("Test/Hero", [this](engine::GameObject& object) { Build(object, false, {}); });
    }

    // Wires the parts but never changes whether the object is active. A caller that wants the
    // configs and skin in place for the creation step must deactivate the object first, as Make
    // does.
    SkeletalAnimationRenderer& Build(engine::GameObject& object, bool reversed, std::optional<std::string> skin) {
        auto& animation = object.AddComponent<engine::SkeletonAnimation>(data);
        auto& renderer = object.AddComponent<SkeletalAnimationRenderer>();
        renderer.SetAnimation(&animation);
        renderer.SetReversedX(reversed);
        renderer.SetConfigs(Clips());
        renderer.SetSkinName(std::move(skin));
        return renderer;
    }

    // A renderer whose creation step runs when its object turns active.
    SkeletalAnimationRenderer& Make(bool reversed = false, std::optional<std::string> skin = {}) {
        auto& object = engine::GameObject::Create("hero");
        // Without this the object would already be active when Build adds the components, and
        // creation could run before the animation, configs and skin are set.
        object.SetActive(false);
        auto& renderer = Build(object, reversed, std::move(skin));
        object.SetActive(true);
        return renderer;
    }

    static engine::SkeletonAnimation& AnimationOf(engine::Component& renderer) {
        return *renderer.GetGameObject().GetComponent<engine::SkeletonAnimation>();
    }

    // One parsed skeleton shared by each animation that Build adds; poses and scales live in the
    // separate skeleton instances.
    std::shared_ptr<const engine::SkeletonData> data;
};

TEST_F(SkeletalRendererTest, FacingMirrorsOnlyForLeftAndRight) {
    struct Case {
        bool reversed;
        std::optional<MoveDirection> direction;
        float expected;  // the sign of the horizontal scale after facing left first
    };
    const std::vector<Case> cases = {{false, MoveDirection::Left, -1.0f}, {false, MoveDirection::Right, 1.0f},
                                     {true, MoveDirection::Left, 1.0f},   {true, MoveDirection::Right, -1.0f},
                                     {false, MoveDirection::Up, -1.0f},   {false, MoveDirection::Down, -1.0f},
                                     {false, std::nullopt, -1.0f}};
    // A starting scale of 2 shows that only the sign flips and the size survives. Facing left
    // first gives the up, down and empty directions something to keep: unreversed, left makes 2
    // into -2, and a following Up must leave -2 alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reversed) + " " + std::to_string(c.direction ? int(*c.direction) : -1));
        auto& renderer = Make(c.reversed);
        auto& skeleton = *AnimationOf(renderer).GetSkeleton();
        skeleton.SetScaleX(2.0f);
        renderer.SetDirection(MoveDirection::Left);
        renderer.SetDirection(c.direction);
        const float flippedByLeft = c.reversed ? 2.0f : -2.0f;
        const bool keeps = !c.direction || *c.direction == MoveDirection::Up || *c.direction == MoveDirection::Down;
        EXPECT_FLOAT_EQ(skeleton.ScaleX(), keeps ? flippedByLeft : 2.0f * c.expected);
    }
}

TEST_F(SkeletalRendererTest, PlaysClipsByIdAndCallsBackAtEveryLoop) {
    auto& renderer = Make();
    auto& animation = AnimationOf(renderer);
    EXPECT_FALSE(renderer.PlayAnimation("jump", {}));
    // An unknown id gives a task that is already complete with false, so a caller awaiting it
    // cannot hang.
    auto missing = AnimationRendererExtensions::PlayAnimationAsync(renderer, "jump");
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_FALSE(missing.Result());
    {
        engine::ConsoleCapture capture;  // the runtime logs the designers' fault
        EXPECT_FALSE(renderer.PlayAnimation("broken", {}));
    }

    int loops = 0;
    EXPECT_TRUE(AnimationRendererExtensions::PlayAnimation(renderer, "idle", [&] { ++loops; }));
    auto walked = AnimationRendererExtensions::PlayAnimationAsync(renderer, "walk");
    EXPECT_FALSE(walked.IsCompleted());
    auto* state = animation.GetAnimationState();
    EXPECT_TRUE(state->GetCurrent(0)->Loop());
    EXPECT_FALSE(state->GetCurrent(1)->Loop());
    // Idle lasts 0.4 s and walk 1.0 s. The first step reaches 0.45 and passes idle's end at 0.4;
    // the second reaches 0.85 and passes 0.8, which makes two loops. The third reaches 1.05, which
    // ends walk but stays short of idle's next end at 1.2.
    animation.UpdateAnimation(0.45f);
    animation.UpdateAnimation(0.4f);
    EXPECT_EQ(loops, 2);
    animation.UpdateAnimation(0.2f);
    ASSERT_TRUE(walked.IsCompleted());
    EXPECT_TRUE(walked.Result());

    // Clearing empties only the track of the named clip. The skeleton still falls back to its
    // setup frame at once, even though idle remains on track 0.
    EXPECT_TRUE(renderer.ClearAnimation("walk"));
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    EXPECT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(animation.GetSkeleton()->FrameKey(), "stand");
    EXPECT_FALSE(renderer.ClearAnimation("jump"));
    EXPECT_FALSE(renderer.SetSkin("red"));  // skins go through their properties
}

TEST_F(SkeletalRendererTest, AFixedIntervalStepsTheSkeletonAndCarriesTheRemainder) {
    auto& object = engine::GameObject::Create("hero");
    object.SetActive(false);
    auto& renderer = Build(object, false, {});
    renderer.SetUpdateInterval(0.1f);  // stored until the creation step
    renderer.ProcessUpdate(1.0f);      // before it: nothing
    object.SetActive(true);
    auto& animation = AnimationOf(renderer);
    // The animation must be in manual mode when an interval is set, or the frame loop would
    // advance it on top of the interval's steps.
    EXPECT_TRUE(animation.UpdatesManually());

    ASSERT_TRUE(renderer.PlayAnimation("walk", {}));
    auto* track = animation.GetAnimationState()->GetCurrent(1);
    // Six frames add up to 0.096 s, just under the 0.1 s interval, so no step is taken yet.
    for (int frame = 0; frame < 6; ++frame) renderer.ProcessUpdate(0.016f);
    EXPECT_FLOAT_EQ(track->TrackTime(), 0.0f);
    renderer.ProcessUpdate(0.016f);  // 0.112 s accumulated
    // The track moves by exactly one interval, not by the 0.112 s gathered; the 0.012 s left over
    // counts towards the next step.
    EXPECT_FLOAT_EQ(track->TrackTime(), 0.1f);
    for (int frame = 0; frame < 5; ++frame) renderer.ProcessUpdate(0.016f);  // 0.012 + 0.08
    EXPECT_FLOAT_EQ(track->TrackTime(), 0.1f);
    renderer.ProcessUpdate(0.016f);  // 0.108
    EXPECT_FLOAT_EQ(track->TrackTime(), 0.2f);

    // The component's own per-frame update no longer moves it.
    engine::FrameLoop::RunFrame(0.25f);
    EXPECT_FLOAT_EQ(track->TrackTime(), 0.2f);
}

TEST_F(SkeletalRendererTest, WithoutAnIntervalTheComponentKeepsItsOwnUpdate) {
    auto& renderer = Make();
    ASSERT_TRUE(renderer.PlayAnimation("walk", {}));
    // With no interval set, this call must not touch the track, or the animation would advance
    // twice in a game that also runs the frame loop.
    renderer.ProcessUpdate(0.5f);
    auto* track = AnimationOf(renderer).GetAnimationState()->GetCurrent(1);
    EXPECT_FLOAT_EQ(track->TrackTime(), 0.0f);
    engine::FrameLoop::RunFrame(0.25f);
    // Only some movement is required, so the test does not depend on how much of the 0.25 s
    // reaches the component.
    EXPECT_GT(track->TrackTime(), 0.0f);
}

TEST_F(SkeletalRendererTest, SkinsAreCheckedAtCreationAndCombinedByName) {
    // A skin unknown at creation is dropped quietly and the skeleton stays without one. After
    // creation the same name throws, as the end of this test shows.
    auto& unknown = Make(false, "blue");
    EXPECT_EQ(unknown.Skin(), std::nullopt);
    EXPECT_EQ(AnimationOf(unknown).GetSkeleton()->GetSkin(), nullptr);

    auto& renderer = Make(false, "red");
    auto& skeleton = *AnimationOf(renderer).GetSkeleton();
    ASSERT_NE(skeleton.GetSkin(), nullptr);
    EXPECT_EQ(skeleton.GetSkin()->Name(), "red");
    EXPECT_EQ(renderer.AvailableSkins(), (std::vector<std::string>{"default", "red", "hat"}));
    EXPECT_EQ(renderer.AvailableAnimations(), (std::vector<std::string>{"Idle", "Walk"}));

    // In a combined skin the later name wins where both cover a frame. For walk_0, red alone would
    // give red_walk_0, but hat comes after it and gives hat_walk; idle_0 is not in hat's table, so
    // red's prefix still applies.
    renderer.SetSkins(std::vector<std::string>{"red", "hat"});
    EXPECT_EQ(skeleton.GetSkin()->Name(), "_mixed-skin");
    ASSERT_TRUE(renderer.PlayAnimation("walk", {}));
    // A step of zero applies the first walk frame without moving time, so the sprite name can be
    // read.
    AnimationOf(renderer).UpdateAnimation(0.0f);
    EXPECT_EQ(skeleton.SpriteName(), "hat_walk");
    EXPECT_EQ(*skeleton.GetSkin()->Resolve("idle_0"), "red_idle_0");

    try {
        // The combined list is dropped first, so the unknown single name is set with no list
        // beside it.
        renderer.SetSkins(std::nullopt);
        renderer.SetSkinName("blue");
        FAIL() << "an unknown skin was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid skin: blue");
    }
    EXPECT_THROW(renderer.SetSkins(std::vector<std::string>{"red", "blue"}), std::invalid_argument);
}

TEST_F(SkeletalRendererTest, MultiRendererSwapsRenderersBySkinId) {
    auto& object = engine::GameObject::Create("multi");
    object.SetActive(false);
    auto& multi = object.AddComponent<MultiAnimationSkinRenderer>();
    // The first config selects one skin by name, the second a list to combine. Both build from the
    // same template, so differences between the renderers come from the skin settings.
    multi.SetConfigs({std::make_shared<ScriptableSkeletalAnimationSkinConfigImpl>("a", "Test/Hero", "red"),
                      std::make_shared<ScriptableSkeletalAnimationSkinConfigImpl>(
                          "b", "Test/Hero", "", std::vector<std::string>{"red", "hat"})});
    EXPECT_EQ(multi.SkinIdList(), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_TRUE(multi.SetSkin("a"));  // stored before creation
    object.SetActive(true);

    auto* first = dynamic_cast<SkeletalAnimationRenderer*>(multi.Renderer());
    ASSERT_NE(first, nullptr);
    // The chosen renderer lives on its own child object, which is why a swap can replace it whole.
    EXPECT_EQ(&first->GetTransform().Parent()->GetGameObject(), &object);
    EXPECT_EQ(first->Skin(), "red");
    // Choosing the current id again succeeds and keeps the same renderer; an id outside the
    // configs is refused and changes nothing.
    EXPECT_TRUE(multi.SetSkin("a"));
    EXPECT_EQ(multi.Renderer(), first);
    EXPECT_FALSE(multi.SetSkin("c"));

    multi.SetUpdateInterval(0.1f);
    multi.SetDirection(MoveDirection::Left);
    EXPECT_LT(AnimationOf(*first).GetSkeleton()->ScaleX(), 0.0f);
    EXPECT_TRUE(multi.PlayAnimation("idle", {}));

    EXPECT_TRUE(multi.SetSkin("b"));
    auto* second = dynamic_cast<SkeletalAnimationRenderer*>(multi.Renderer());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(multi.SkinId(), "b");
    EXPECT_TRUE(AnimationOf(*second).UpdatesManually());            // the interval carries over
    EXPECT_GT(AnimationOf(*second).GetSkeleton()->ScaleX(), 0.0f);  // the facing does not
    EXPECT_EQ(AnimationOf(*second).GetSkeleton()->GetSkin()->Name(), "_mixed-skin");
    engine::FrameLoop::RunFrame(0.016f);  // the old renderer's object goes at the frame's end
    EXPECT_EQ(object.GetTransform().ChildCount(), 1u);

    EXPECT_TRUE(multi.SetSkin(""));
    EXPECT_EQ(multi.Renderer(), nullptr);
    EXPECT_FALSE(multi.SetSkin(""));
    // With no renderer to forward to, playing and clearing answer false, while the update and
    // direction calls below must pass without effect.
    EXPECT_FALSE(multi.PlayAnimation("idle", {}));
    EXPECT_FALSE(multi.ClearAnimation("idle"));
    multi.ProcessUpdate(0.1f);
    multi.SetDirection(MoveDirection::Right);
}

TEST_F(SkeletalRendererTest, ACreationWithAnUnknownSavedSkinIdFails) {
    // The capture has to exist before activation, because the failed creation shows up as a
    // console error and not as an exception leaving SetActive.
    engine::ConsoleCapture capture;
    auto& object = engine::GameObject::Create("multi");
    object.SetActive(false);
    auto& multi = object.AddComponent<MultiAnimationSkinRenderer>();
    multi.SetConfigs({std::make_shared<ScriptableSkeletalAnimationSkinConfigImpl>("a", "Test/Hero", "red")});
    multi.SetInitialSkinId("gone");
    object.SetActive(true);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Sequence contains no matching element"));
    EXPECT_EQ(multi.Renderer(), nullptr);
}

// The list comes from the template's skeleton, so it holds all three skins although the config
// itself picks only "red". A template path that was never registered gives an empty list.
TEST_F(SkeletalRendererTest, ASkinConfigListsItsTemplatesSkinsWithoutWakingIt) {
    ScriptableSkeletalAnimationSkinConfigImpl config("a", "Test/Hero", "red");
    EXPECT_EQ(config.AvailableSkins(), (std::vector<std::string>{"default", "red", "hat"}));
    ScriptableSkeletalAnimationSkinConfigImpl none("b", "Test/Nothing", "");
    EXPECT_TRUE(none.AvailableSkins().empty());
}

// An atlas asset whose atlas the test swaps.
class FakeAtlasAsset final : public engine::AtlasAsset {
public:
    std::shared_ptr<const engine::SpriteAtlas> GetAtlas(bool) override {
        ++reads;
        return atlas;
    }
    std::shared_ptr<const engine::Texture> PrimaryMaterial() override { return nullptr; }
    std::vector<std::shared_ptr<const engine::Texture>> Materials() override { return {}; }
    // Deliberately at odds with the empty material list, so a 3 read through the wrapper can only
    // have come from this method.
    int MaterialCount() override { return 3; }
    bool IsLoaded() const override { return atlas != nullptr; }
    void Clear() override { cleared = true; }

    std::shared_ptr<const engine::SpriteAtlas> atlas;
    int reads = 0;
    bool cleared = false;
};

// Builds sprites that carry nothing but a name, which is enough for filtering and lookup by region
// name. The names are taken by value and moved out.
std::shared_ptr<const engine::SpriteAtlas> AtlasOf(std::vector<std::string> names) {
    std::vector<engine::Sprite> sprites;
    for (auto& name : names) {
        engine::Sprite sprite;
        sprite.name = std::move(name);
        sprites.push_back(std::move(sprite));
    }
    return engine::SpriteAtlas::FromSprites(nullptr, std::move(sprites));
}

TEST(ExtendSkeletalAtlasAssetTest, KeepsThePrefixedRegionsUnderTheirShortNames) {
    auto wrapped = std::make_shared<FakeAtlasAsset>();
    ExtendSkeletalAtlasAsset asset(wrapped, "hero_");
    EXPECT_EQ(asset.RegionList(), std::nullopt);

    // Only names that start with the whole prefix are kept, and they lose it: hero_idle becomes
    // idle. "enemy_idle" does not match, and "hero" lacks the underscore.
    wrapped->atlas = AtlasOf({"hero_idle", "enemy_idle", "hero_walk", "hero"});
    const auto first = asset.GetAtlas();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(asset.RegionList(), (std::vector<std::string>{"idle", "walk"}));
    EXPECT_NE(first->Find("walk"), nullptr);
    EXPECT_EQ(asset.GetAtlas(), first);  // the same wrapped atlas: no rebuild

    // The wrapper notices that the wrapped asset now returns another atlas and rebuilds on the
    // next read, with no call to tell it so.
    wrapped->atlas = AtlasOf({"hero_run"});
    EXPECT_EQ(asset.RegionList(), (std::vector<std::string>{"run"}));

    // A changed prefix must also force a rebuild, even though the wrapped atlas is still the same
    // object.
    asset.UpdatePrefix("");
    EXPECT_EQ(asset.RegionList(), (std::vector<std::string>{"hero_run"}));

    EXPECT_EQ(asset.MaterialCount(), 3);
    EXPECT_TRUE(asset.IsLoaded());
    asset.Clear();
    EXPECT_TRUE(wrapped->cleared);
}

}  // namespace
