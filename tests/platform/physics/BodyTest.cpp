// Bodies: push-out of movers, sync with the Transform, attachment of colliders, stepping modes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Console.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/FrameLoop.h"

namespace engine::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class BodyTest : public PhysicsTest {};

// A tank (1.84 wide, as the map's movement test assumes) that script moved into a wall.
struct PushCase {
    const char* what;
    Vector2 wall;
    Vector2 tank;  // overlaps the wall on both axes, least along the push axis
    bool pushAlongX;
};

class BodyPushTest : public PhysicsTestWithParam<PushCase> {};

TEST_P(BodyPushTest, ASolidMoverSetIntoAStaticBoxIsPushedOutInOneStepWithoutSpinOrDrift) {
    const PushCase& c = GetParam();
    MakeBox({"wall", BodyType::Static, c.wall});
    GameObject& tank = MakeBox({"tank", BodyType::Dynamic, {-10.0f, -10.0f}, {1.84f, 1.84f}});
    Physics2D::Simulate(Step);

    const Vector3 placed{c.tank.x, c.tank.y, 0.25f};
    tank.GetTransform().SetPosition(placed);
    tank.GetTransform().SetHasChanged(false);
    Physics2D::Simulate(Step);
    // The push shows in the Transform, flagged as a change like any other move.
    EXPECT_TRUE(tank.GetTransform().HasChanged());

    const Vector3 after = tank.GetTransform().Position();
    const float gap = c.pushAlongX ? std::fabs(after.x - c.wall.x) : std::fabs(after.y - c.wall.y);
    // Out of the wall, up to Box2D's contact skin (two polygon radii).
    EXPECT_GT(gap, 0.5f + 0.92f - 0.02f);
    // Pushed only along the axis of the least overlap, not turned, depth kept.
    EXPECT_EQ(c.pushAlongX ? after.y : after.x, c.pushAlongX ? placed.y : placed.x);
    EXPECT_EQ(tank.GetTransform().RotationZ(), 0.0f);
    EXPECT_EQ(tank.GetComponent<Body>()->Rotation(), 0.0f);
    EXPECT_EQ(after.z, 0.25f);

    // No velocity is left over: it rests where it was pushed to (the skin settles by < 0.01).
    for (int i = 0; i < 60; ++i) {
        Physics2D::Simulate(Step);
    }
    const Vector3 rested = tank.GetTransform().Position();
    EXPECT_LT(std::fabs(rested.x - after.x) + std::fabs(rested.y - after.y), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Walls, BodyPushTest,
                         ::testing::Values(PushCase{"ShallowFromTheLeft", {3.0f, 0.2f}, {3.0f - 1.32f, 0.5f}, true},
                                           PushCase{"DeepFromTheLeft", {3.0f, 0.2f}, {3.0f - 0.82f, 0.5f}, true},
                                           PushCase{"FromBelow", {0.3f, 3.0f}, {0.6f, 3.0f - 1.02f}, false}),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.what); });

TEST_F(BodyTest, BodiesFollowTheirTransformBeforeEachStep) {
    GameObject& bullet = MakeBox({"bullet", BodyType::Dynamic, {0.0f, 0.0f}, {0.2f, 0.2f}, true});
    GameObject& block = MakeBox({"block", BodyType::Static, {5.0f, 0.0f}});
    Physics2D::Simulate(Step);
    ASSERT_THAT(log, IsEmpty());

    // A static block moved by its Transform (a pooled block placed again) is found there.
    block.GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"bullet", "block", true}, Heard{"block", "bullet", true}));
    EXPECT_EQ(block.GetComponent<Body>()->Position(), (Vector2{0.0f, 0.2f}));

    // A child follows a moved parent.
    log.clear();
    GameObject& holder = GameObject::Create("holder");
    bullet.GetTransform().SetParent(&holder.GetTransform());
    holder.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    Physics2D::Simulate(Step);
    EXPECT_EQ(bullet.GetComponent<Body>()->Position(), (Vector2{20.0f, 0.0f}));
}

TEST_F(BodyTest, SetPositionAndRotationMoveBodyAndTransformAtOnce) {
    GameObject& tank = MakeBox({"tank", BodyType::Dynamic, {1.0f, 1.0f}});
    tank.GetTransform().SetPosition({1.0f, 1.0f, 0.07f});
    Body& body = *tank.GetComponent<Body>();

    body.SetPosition({4.5f, 2.5f});
    body.SetRotation(90.0f);
    EXPECT_EQ(tank.GetTransform().Position(), (Vector3{4.5f, 2.5f, 0.07f}));
    EXPECT_EQ(tank.GetTransform().RotationZ(), 90.0f);
    EXPECT_EQ(body.Position(), (Vector2{4.5f, 2.5f}));
    EXPECT_EQ(body.Rotation(), 90.0f);

    // Nothing to push: the step leaves the pose exactly as set.
    tank.GetTransform().SetHasChanged(false);
    Physics2D::Simulate(Step);
    EXPECT_EQ(tank.GetTransform().Position(), (Vector3{4.5f, 2.5f, 0.07f}));
    EXPECT_EQ(body.Rotation(), 90.0f);
    EXPECT_FALSE(tank.GetTransform().HasChanged());
}

TEST_F(BodyTest, ARotatedBodyTurnsItsBox) {
    MakeBox({"bullet", BodyType::Dynamic, {0.0f, 1.2f}, {0.2f, 0.2f}, true});
    GameObject& bar = MakeBox({"bar", BodyType::Static, {0.0f, 0.0f}, {3.0f, 0.4f}});
    Physics2D::Simulate(Step);
    ASSERT_THAT(log, IsEmpty());

    bar.GetComponent<Body>()->SetRotation(90.0f);
    Physics2D::Simulate(Step);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BodyTest, AColliderOnAChildBelongsToTheNearestBodyAbove) {
    GameObject& tank = MakeBox({"tank", BodyType::Dynamic, {0.0f, 0.0f}, {0.5f, 0.5f}});
    GameObject& weapon = GameObject::Create("weapon", &tank.GetTransform());
    weapon.GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    BoxCollider& weaponCollider = weapon.AddComponent<BoxCollider>(Vector2{0.4f, 0.4f}, Vector2{0.0f, 0.0f}, true);
    weapon.AddComponent<Recorder>(log);
    EXPECT_EQ(weaponCollider.AttachedBody(), tank.GetComponent<Body>());

    GameObject& block = MakeBox({"block", BodyType::Static, {3.0f, 0.0f}});
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"weapon", "block", true}, Heard{"block", "weapon", true}));

    // The child's box turns with the body: a quarter turn carries it from (3, 0) to (0, 3).
    block.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    Physics2D::Simulate(Step);
    log.clear();
    tank.GetComponent<Body>()->SetRotation(90.0f);
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"weapon", "block", true}, Heard{"block", "weapon", true}));
}

TEST_F(BodyTest, AColliderWithoutABodyWaitsForOneAndSaysSoOnce) {
    MakeBox({"bullet", BodyType::Dynamic, {0.0f, 0.0f}, {0.2f, 0.2f}, true});
    GameObject& block = GameObject::Create("block");
    BoxCollider& collider = block.AddComponent<BoxCollider>();
    block.AddComponent<Recorder>(log);
    {
        ConsoleCapture console;
        Physics2D::Simulate(Step);
        Physics2D::Simulate(Step);
        EXPECT_EQ(console.Lines().size(), 1u);
    }
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(collider.AttachedBody(), nullptr);

    block.AddComponent<Body>(BodyDef{BodyType::Static});
    Physics2D::Simulate(Step);
    EXPECT_EQ(collider.AttachedBody(), block.GetComponent<Body>());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BodyTest, ResizingAColliderKeepsItInTheSimulation) {
    GameObject& bullet = MakeBox({"bullet", BodyType::Dynamic, {0.0f, 0.0f}, {0.2f, 0.2f}, true});
    GameObject& block = MakeBox({"block", BodyType::Static, {1.5f, 1.5f}});
    BoxCollider& collider = *block.GetComponent<BoxCollider>();
    Physics2D::Simulate(Step);
    ASSERT_THAT(log, IsEmpty());

    // A 2 by 2 block anchored at its lower-left cell.
    collider.SetSize({2.0f, 2.0f});
    collider.SetOffset({-0.5f, -0.5f});
    Physics2D::Simulate(Step);
    EXPECT_EQ(log.size(), 2u);

    // Bad sizes are refused with a warning rather than handed to Box2D...
    bullet.GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    Physics2D::Simulate(Step);
    log.clear();
    {
        ConsoleCapture console;
        collider.SetSize({std::nanf(""), 1.0f});
        bullet.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
        Physics2D::Simulate(Step);
        EXPECT_EQ(console.Lines().size(), 1u);
        EXPECT_THAT(log, IsEmpty());
    }
    // ...and a good size brings the collider back.
    collider.SetSize({2.0f, 2.0f});
    Physics2D::Simulate(Step);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BodyTest, GravityPullsOnlyBodiesThatAskForIt) {
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.0f, 0.0f}));
    Physics2D::SetGravity({0.0f, -10.0f});
    GameObject& plain = MakeBox({"plain", BodyType::Dynamic, {0.0f, 0.0f}});
    GameObject& heavy = MakeBox({"heavy", BodyType::Dynamic, {5.0f, 0.0f}});
    heavy.GetComponent<Body>()->SetGravityScale(1.0f);
    for (int i = 0; i < 10; ++i) {
        Physics2D::Simulate(Step);
    }
    EXPECT_EQ(plain.GetTransform().Position().y, 0.0f);
    EXPECT_LT(heavy.GetTransform().Position().y, -0.1f);
}

TEST_F(BodyTest, TheFrameLoopStepsTheWorldOnlyInUpdateMode) {
    MakeBox({"bullet", BodyType::Dynamic, {0.0f, 0.0f}, {0.2f, 0.2f}, true});
    MakeBox({"block", BodyType::Static, {0.0f, 0.0f}});

    FrameLoop::RunFrame(Step);
    EXPECT_THAT(log, IsEmpty());

    Physics2D::SetSimulationMode(SimulationMode2D::Update);
    FrameLoop::RunFrame(Step);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BodyTest, DefaultsAreAnEnginesUntilTheLevelSwitchesThem) {
    Physics2D::ResetSettings();
    EXPECT_EQ(Physics2D::SimulationMode(), SimulationMode2D::Update);
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.0f, -9.81f}));
}

// Box2D's own timers are replaced by ours (its profile is never read); if a link ever brings the
// library's back, the world steps as before but a fifth slower, so say so here.
TEST_F(BodyTest, StepsLeaveBox2DsOwnProfileUntimed) {
    GameObject& mover = MakeBox({"mover", BodyType::Dynamic, {0.0f, 0.0f}, {0.2f, 0.2f}, true});
    MakeBox({"block", BodyType::Static, {3.0f, 0.0f}});
    float timed = 0.0f;
    for (int i = 1; i <= 40; ++i) {
        mover.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        Physics2D::Simulate(Step);
        const b2Profile& library = PhysicsWorld2D::Instance().World().GetProfile();
        timed += library.step + library.collide + library.solve + library.solveTOI + library.broadphase;
    }
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(timed, 0.0f);
}

}  // namespace
}  // namespace engine::testing
