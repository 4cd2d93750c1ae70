/*
 * Checks how Transform turns local placements into world ones and back, and what reparenting does
 * to placement, change flags and active state. Fixed cases with hand-worked numbers cover
 * translation, rotation about z and scale. A seeded random run then compares a long-lived chain,
 * whose world values are kept between reads, with a chain built anew after each change. The last
 * tests cover the change flag, refused cycles and the hooks caused by moving under an inactive
 * parent.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/scene/Transform.h"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Strings = std::vector<std::string>;

using TransformTest = SceneTest;

// The tolerance absorbs float rounding in the rotations: the cosine of 90 degrees, for instance,
// does not come out as exactly 0. The text in what tells the calls apart, since failures are
// reported at the lines in here.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Given to the parent as local values. The parent is a root, so they are its world placement too.
// Rotation is in degrees about z.
struct Placement {
    Vector3 position;
    float rotation;
    Vector3 scale;
};

struct ParentingCase {
    const char* name;
    Placement parent;
    Vector3 childWorld;  // before the reparent (the child starts as a root)
    bool worldPositionStays;
    Vector3 expectedLocal;
    Vector3 expectedWorld;
};

// Joins the scene fixture with the case table, so each case runs as a test of its own on a fixture
// of its own.
class ParentingTest : public SceneTest, public ::testing::WithParamInterface<ParentingCase> {};

TEST_P(ParentingTest, SetParentKeepsWorldOrLocalPlacement) {
    const ParentingCase& c = GetParam();
    Transform& parent = GameObject::Create("Parent").GetTransform();
    parent.SetLocalPosition(c.parent.position);
    parent.SetLocalRotationZ(c.parent.rotation);
    parent.SetLocalScale(c.parent.scale);
    Transform& child = GameObject::Create("Child").GetTransform();
    // The child is still a root, so this sets its local position to the same numbers. Without
    // worldPositionStays those numbers are kept as local: (2, 0, 2) under a parent at (10, 5, 1)
    // ends at world (12, 5, 3).
    child.SetPosition(c.childWorld);

    child.SetParent(&parent, c.worldPositionStays);

    EXPECT_EQ(child.Parent(), &parent);
    ExpectNear(child.LocalPosition(), c.expectedLocal, "local");
    ExpectNear(child.Position(), c.expectedWorld, "world");
    ExpectNear(parent.TransformPoint(child.LocalPosition()), child.Position(), "TransformPoint");
    // The way back undoes translation, rotation and scale in that order. For RotatedScaledStays,
    // (10, 7, 4) less (10, 5, 1) is (0, 2, 3), turned by -90 degrees (2, 0, 3), divided by (2, 2,
    // 3) the local (1, 0, 1).
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition(), "InverseTransformPoint");
}

// Parent at (10, 5, 1), rotated 90 degrees, scaled 2 (z scale 3): local (1, 0, 1) lies at
// (10, 5) + rot90(2, 0) = (10, 7) and z = 1 + 3 * 1 = 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentingTest,
    ::testing::Values(
        ParentingCase{"TranslatedStays", {{10, 5, 1}, 0, {1, 1, 1}}, {12, 5, 3}, true, {2, 0, 2}, {12, 5, 3}},
        ParentingCase{"TranslatedKeepsLocal", {{10, 5, 1}, 0, {1, 1, 1}}, {2, 0, 2}, false, {2, 0, 2}, {12, 5, 3}},
        ParentingCase{"RotatedScaledStays", {{10, 5, 1}, 90, {2, 2, 3}}, {10, 7, 4}, true, {1, 0, 1}, {10, 7, 4}},
        ParentingCase{"RotatedScaledKeepsLocal", {{10, 5, 1}, 90, {2, 2, 3}}, {1, 0, 1}, false, {1, 0, 1}, {10, 7, 4}},
        ParentingCase{"NegativeRotationStays", {{0, 0, 0}, -90, {1, 1, 1}}, {0, -1, 0}, true, {1, 0, 0}, {0, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ParentScaleAndRotationApplyToChildrenThroughTheChain) {
    Transform& root = GameObject::Create("Root").GetTransform();
    Transform& middle = GameObject::Create("Middle", &root).GetTransform();
    Transform& leaf = GameObject::Create("Leaf", &middle).GetTransform();
    root.SetLocalScale({2, 2, 1});
    root.SetLocalRotationZ(90);
    middle.SetLocalPosition({1, 0, 0});
    middle.SetLocalRotationZ(90);
    leaf.SetLocalPosition({1, 0, 0});
    leaf.SetLocalScale({0.5f, 0.5f, 1});

    // Root's scale makes (1, 0) into (2, 0), and its 90 degrees turn that into (0, 2).
    ExpectNear(middle.Position(), {0, 2, 0}, "middle");
    ExpectNear(leaf.Position(), {-2, 2, 0}, "leaf");  // (1,0) turned 180 and doubled, from (0,2)
    EXPECT_FLOAT_EQ(leaf.RotationZ(), 180.0f);
    // Scales multiply along the chain: 2 * 1 * 0.5 = 1 in x and y.
    ExpectNear(leaf.LossyScale(), {1, 1, 1}, "lossy scale");

    // The setter has to carry the world position back through both rotated ancestors and root's
    // scale to find the local one.
    leaf.SetPosition({3, 4, 5});
    ExpectNear(leaf.Position(), {3, 4, 5}, "world setter round trip");
    leaf.SetRotationZ(45);
    EXPECT_FLOAT_EQ(leaf.RotationZ(), 45.0f);
    // The ancestors add up to 90 + 90 = 180 degrees, so a world rotation of 45 is stored as 45 -
    // 180 = -135.
    EXPECT_FLOAT_EQ(leaf.LocalRotationZ(), -135.0f);
}

// World placements and positions are computed once and kept until something here or above
// changes: after any change at any level, every level of a chain read before must answer what
// a chain built fresh answers.
TEST_F(TransformTest, WorldPlacementsFollowEveryChangeAboveThem) {
    // The fixed seed repeats the same steps from run to run, so a failing step number can be
    // reproduced.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    // An extra ancestor that the chain is hung under and taken from. Its offset and rotation make
    // each such move change the world placements.
    Transform& other = GameObject::Create("Other").GetTransform();
    other.SetLocalPosition({5, -1, 0});
    other.SetLocalRotationZ(30);
    std::vector<Transform*> chain;
    for (int i = 0; i < 3; ++i) {
        chain.push_back(
            &GameObject::Create("Level" + std::to_string(i), i > 0 ? chain.back() : nullptr).GetTransform());
    }
    const auto fresh = [&] {
        // The same local placements on new objects, never read before; the world position of
        // each level.
        std::vector<Vector3> positions;
        // Other is copied only while the chain hangs under it. Its scale is not set in this test,
        // so position and rotation are enough.
        Transform* parent = chain[0]->Parent() == &other ? &GameObject::Create("OtherCopy").GetTransform() : nullptr;
        if (parent != nullptr) {
            parent->SetLocalPosition(other.LocalPosition());
            parent->SetLocalRotationZ(other.LocalRotationZ());
        }
        for (Transform* level : chain) {
            Transform& copy = GameObject::Create("Copy", parent).GetTransform();
            copy.SetLocalPosition(level->LocalPosition());
            copy.SetLocalRotationZ(level->LocalRotationZ());
            copy.SetLocalScale(level->LocalScale());
            parent = &copy;
        }
        // Walks up from the deepest copy and inserts at the front, so positions[0] belongs to
        // Level0. The size limit stops the walk before OtherCopy is counted as a level.
        for (Transform* copy = parent; copy != nullptr && positions.size() < chain.size(); copy = copy->Parent()) {
            positions.insert(positions.begin(), copy->Position());
        }
        return positions;
    };
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        Transform& level = *chain[std::uniform_int_distribution<std::size_t>(0, chain.size() - 1)(random)];
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:
                level.SetLocalPosition({value(random), value(random), value(random)});
                break;
            case 1:
                level.SetLocalRotationZ(value(random) * 60.0f);
                break;
            case 2:
                // The values run from -3 to 3, so the factors lie between 0.25 and 1.75. They must
                // stay off zero, because SetPosition on a lower level has to divide by them.
                level.SetLocalScale({1.0f + value(random) / 4.0f, 1.0f + value(random) / 4.0f, 1.0f});
                break;
            case 3:
                level.SetPosition({value(random), value(random), 0.0f});
                break;
            default:
                // Switches the top level between other and no parent. Passing false keeps the
                // local placement, so the world positions below must change.
                chain[0]->SetParent(chain[0]->Parent() == nullptr ? &other : nullptr, false);
                break;
        }
        // Reads only local values and the parent link of the chain, so it cannot refresh the
        // chain's kept world values before they are checked.
        const std::vector<Vector3> expected = fresh();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            // Compared exactly, not within a tolerance: a kept value must equal one computed anew
            // from the same inputs. Reading each level here also means the next step starts with
            // world values kept at every level.
            const Vector3 at = chain[i]->Position();
            EXPECT_EQ(at.x, expected[i].x) << "level " << i;
            EXPECT_EQ(at.y, expected[i].y) << "level " << i;
            EXPECT_EQ(at.z, expected[i].z) << "level " << i;
        }
    }
}

TEST_F(TransformTest, HasChangedIsSetOnOwnAndAncestorChanges) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    Transform& child = GameObject::Create("Child", &parent).GetTransform();
    Transform& other = GameObject::Create("Other").GetTransform();
    EXPECT_TRUE(child.HasChanged()) << "new objects start changed";
    // The flags stay set until cleared by hand, so they are reset first to show which ones the
    // next change sets.
    for (Transform* t : {&parent, &child, &other}) {
        t->SetHasChanged(false);
    }

    parent.SetLocalRotationZ(30);
    EXPECT_TRUE(parent.HasChanged());
    EXPECT_TRUE(child.HasChanged());
    EXPECT_FALSE(other.HasChanged());

    child.SetHasChanged(false);
    // Reparenting counts as a change by itself, even with no placement setter called.
    child.SetParent(&other);
    EXPECT_TRUE(child.HasChanged());
}

TEST_F(TransformTest, RefusesCyclesAndUnparentsToRoot) {
    Transform& a = GameObject::Create("A").GetTransform();
    Transform& b = GameObject::Create("B", &a).GetTransform();
    Transform& c = GameObject::Create("C", &b).GetTransform();
    // C lies below A, so this would close a loop, and walks up the parents would not end. The
    // refused call must leave A as the root it was.
    EXPECT_THROW(a.SetParent(&c), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(a.Parent(), nullptr);

    a.SetLocalPosition({5, 0, 0});
    // C's local position was zero and its world position came from A. With the default of keeping
    // the world placement, (5, 0, 0) becomes its local position.
    c.SetParent(nullptr);
    EXPECT_EQ(b.ChildCount(), 0u);
    ExpectNear(c.Position(), {5, 0, 0}, "world kept on unparent");
    EXPECT_EQ(&c.Root(), &c);
    // C was B's only child, so index 0 is now past the end.
    EXPECT_THROW((void)b.GetChild(0), std::out_of_range);
}

TEST_F(TransformTest, MovingUnderInactiveParentDisablesAndBack) {
    GameObject& inactive = GameObject::Create("Off");
    inactive.SetActive(false);
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Recorder>(log);
    // Drops the lines from adding the component, so the log holds just what the two moves cause.
    // The return gives OnEnable without a second Awake.
    log.clear();

    object.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_FALSE(object.ActiveInHierarchy());
    object.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_EQ(log, (Strings{"A.R:OnDisable", "A.R:OnEnable"}));
}

}  // namespace
}  // namespace scene_test
