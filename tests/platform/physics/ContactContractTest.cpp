// The contact contract of the 2D physics: which pairs report, to whom, how often and when.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Checks which pairs of boxes report a contact, by placing boxes, running Physics2D::Simulate and
// comparing what their recorders wrote down. Two tables drive the parameterised suites: one
// crosses body types with trigger flags, the other lists ways to take a party out of the
// simulation. The single tests cover re-entry, delivery time, extra listeners, kinematic movers
// and filters. The fixture's log gathers entries from both parties and keeps growing, so a test
// clears it before a later phase whose entries it wants to see alone. Matching is unordered, so
// nothing here fixes which party hears first.
enum class Report { Nothing, Trigger, Collision };

// One row of the table: box a stands at the origin and box b at x = 0.4. The table lists a mixed
// pair in one order only, with the dynamic body first where there is one.
struct PairCase {
    BodyType a;
    bool aTrigger;
    BodyType b;
    bool bTrigger;
    Report expected;
};

constexpr BodyType S = BodyType::Static;
constexpr BodyType K = BodyType::Kinematic;
constexpr BodyType D = BodyType::Dynamic;

// The documentation of what reports: Box2D makes a contact only when at least one body is
// dynamic; a trigger on either side makes it a trigger contact, which both parties hear.
const PairCase PairTable[] = {
    {S, false, S, false, Report::Nothing},   {S, true, S, false, Report::Nothing},
    {S, false, K, false, Report::Nothing},   {S, true, K, true, Report::Nothing},
    {K, false, K, false, Report::Nothing},   {K, true, K, false, Report::Nothing},
    {D, false, S, false, Report::Collision}, {D, true, S, false, Report::Trigger},
    {D, false, S, true, Report::Trigger},    {D, false, K, false, Report::Collision},
    {D, true, K, false, Report::Trigger},    {D, false, K, true, Report::Trigger},
    {D, false, D, false, Report::Collision}, {D, true, D, false, Report::Trigger},
    {D, true, D, true, Report::Trigger},
};

const char* KindName(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return "static";
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Dynamic:
            return "dynamic";
    }
    // Reached only by a value outside the enum. TestName would drop the question mark, so the name
    // stays valid for GoogleTest.
    return "?";
}

std::string Describe(const PairCase& pair) {
    return std::string(KindName(pair.a)) + (pair.aTrigger ? " trigger" : " solid") + " + " + KindName(pair.b) +
           (pair.bTrigger ? " trigger" : " solid");
}

class ContactContractTest : public PhysicsTest {};

// Separate from the plain fixture because GoogleTest does not let TEST_F and TEST_P share one
// suite.
class ContactPairTest : public PhysicsTestWithParam<PairCase> {};

TEST_P(ContactPairTest, SaysWhoReportsOncePerBeginToBothParties) {
    const PairCase& pair = GetParam();
    MakeBox({"a", pair.a, {0.0f, 0.0f}, {1.0f, 1.0f}, pair.aTrigger});
    // Two unit boxes 0.4 apart overlap by 0.6, so a pair that stays silent does so because of its
    // types, not for want of touching.
    MakeBox({"b", pair.b, {0.4f, 0.0f}, {1.0f, 1.0f}, pair.bTrigger});

    Physics2D::Simulate(Step);
    if (pair.expected == Report::Nothing) {
        EXPECT_THAT(log, IsEmpty());
    } else {
        // One flag serves both entries: a single trigger in the pair makes the contact a trigger
        // contact for the solid party too.
        const bool trigger = pair.expected == Report::Trigger;
        EXPECT_THAT(log, UnorderedElementsAre(Heard{"a", "b", trigger}, Heard{"b", "a", trigger}));
    }

    // Still in touch: a begin is reported once, not every step.
    log.clear();
    Physics2D::Simulate(Step);
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, IsEmpty());
}

// GoogleTest accepts only letters, digits and underscores in a name, so spaces and the plus sign
// go: "dynamic trigger + static solid" becomes "dynamictriggerstaticsolid".
std::string TestName(const PairCase& pair) {
    std::string name;
    for (const char c : Describe(pair)) {
        // The cast matters because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(PairTable, ContactPairTest, ::testing::ValuesIn(PairTable),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             // The row index keeps names unique even if two rows describe the same
                             // pair; the row above ends up as "dynamictriggerstaticsolid_7".
                             return TestName(info.param) + "_" + std::to_string(info.index);
                         });

TEST_F(ContactContractTest, SeparatingAndTouchingAgainIsANewBegin) {
    GameObject& bullet = MakeBox({"bullet", D, {0.0f, 0.0f}, {0.2f, 0.2f}, true});
    MakeBox({"block", S, {0.0f, 0.0f}});
    Physics2D::Simulate(Step);
    ASSERT_EQ(log.size(), 2u);

    log.clear();
    bullet.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Physics2D::Simulate(Step);
    // Parting adds no entry of its own: the log holds begins only.
    EXPECT_THAT(log, IsEmpty());

    bullet.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"bullet", "block", true}, Heard{"block", "bullet", true}));
}

TEST_F(ContactContractTest, ContactsAreDeliveredAfterTheStepWithTheWorldUnlocked) {
    GameObject& mover = MakeBox({"mover", D, {0.0f, 0.0f}, {1.0f, 1.0f}});
    // The wall's left face is at 0.3 and the mover's right face at 0.5, so the solver has 0.2 to
    // push out. The limit of -0.15 below leaves room for Box2D's contact skin, which keeps the
    // mover from travelling the full distance.
    MakeBox({"wall", S, {0.8f, 0.0f}});
    float moverXWhenHeard = 0.0f;
    bool madeBodyInHandler = false;
    RecorderOf(mover).onContact = [&](BoxCollider&) {
        // The solver has already pushed the mover and written it back to its Transform.
        moverXWhenHeard = mover.GetTransform().Position().x;
        // Bodies can be made inside a handler: Box2D's world is not locked any more.
        GameObject& late = MakeBox({"late", S, {-0.2f, 0.0f}});
        madeBodyInHandler = late.GetComponent<Body>()->IsInSimulation();
    };

    Physics2D::Simulate(Step);
    EXPECT_LT(moverXWhenHeard, -0.15f);
    EXPECT_TRUE(madeBodyInHandler);

    // The body made in the handler overlaps the mover and reports on the next step.
    log.clear();
    // Without this the mover would hear "late" on the next step and make yet another body in its
    // handler.
    RecorderOf(mover).onContact = nullptr;
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"mover", "late", false}, Heard{"late", "mover", false}));
}

// A way to leave the simulation and its exact reverse. Plain function pointers are enough, as the
// lambdas in the table capture nothing.
struct OffCase {
    const char* what;
    void (*switchOff)(GameObject& object);
    void (*switchOn)(GameObject& object);
};

const OffCase OffTable[] = {
    {"body not simulated", [](GameObject& o) { o.GetComponent<Body>()->SetSimulated(false); },
     [](GameObject& o) { o.GetComponent<Body>()->SetSimulated(true); }},
    {"body component disabled", [](GameObject& o) { o.GetComponent<Body>()->SetEnabled(false); },
     [](GameObject& o) { o.GetComponent<Body>()->SetEnabled(true); }},
    {"collider disabled", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); },
     [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(true); }},
    {"object inactive", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); }},
};

class ContactOffTest : public PhysicsTestWithParam<std::tuple<OffCase, bool>> {};

TEST_P(ContactOffTest, AnythingOutOfTheSimulationReportsNothingUntilBackIn) {
    const auto& [off, offSideIsDynamic] = GetParam();
    GameObject& bullet = MakeBox({"bullet", D, {0.0f, 0.0f}, {0.3f, 0.3f}, true});
    GameObject& block = MakeBox({"block", S, {0.0f, 0.0f}});
    // The same switch is tried on either party, which makes eight tests out of four rows.
    GameObject& target = offSideIsDynamic ? bullet : block;

    off.switchOff(target);
    Physics2D::Simulate(Step);
    // A second step shows that the contact is not merely late by one step.
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, IsEmpty());

    // Neither box has moved, so the begin that follows comes from switching back on alone.
    off.switchOn(target);
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"bullet", "block", true}, Heard{"block", "bullet", true}));
}

INSTANTIATE_TEST_SUITE_P(OffTable, ContactOffTest, ::testing::Combine(::testing::ValuesIn(OffTable), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<OffCase, bool>>& info) {
                             std::string name;
                             for (const char c : std::string(std::get<0>(info.param).what)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             // The suffix tells apart the two runs of a row, for example
                             // "colliderdisabled_DynamicSide" and "colliderdisabled_StaticSide".
                             return name + (std::get<1>(info.param) ? "_DynamicSide" : "_StaticSide");
                         });

TEST_F(ContactContractTest, EveryListenerOnTheObjectHearsButDisabledOnesDoNot) {
    GameObject& bullet = MakeBox({"bullet", D, {0.0f, 0.0f}, {0.3f, 0.3f}, true});
    MakeBox({"block", S, {0.0f, 0.0f}});
    // These lists are separate from the fixture's log, so each shows what one extra recorder on
    // the bullet heard. The block's side of the contact is therefore absent, and one entry is
    // expected rather than two.
    std::vector<Heard> second;
    std::vector<Heard> disabled;
    bullet.AddComponent<Recorder>(second);
    bullet.AddComponent<Recorder>(disabled).SetEnabled(false);

    Physics2D::Simulate(Step);
    EXPECT_THAT(second, UnorderedElementsAre(Heard{"bullet", "block", true}));
    EXPECT_THAT(disabled, IsEmpty());
}

TEST_F(ContactContractTest, AKinematicTriggerMovedByScriptMeetsAStillDynamicOne) {
    // Box2D keeps kinematic bodies asleep; the contact is found through the dynamic party.
    GameObject& enemy = MakeBox({"enemy", K, {0.0f, 0.0f}, {1.8f, 1.8f}, true});
    MakeBox({"bullet", D, {4.0f, 0.0f}, {0.25f, 0.25f}, true});
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, IsEmpty());
    // The enemy reaches 0.9 ahead of its centre and the bullet's near face is at 3.875. At x = 2
    // the enemy ends at 2.9 and misses; at x = 3 it ends at 3.9 and touches. The loop stops at the
    // first report, so the final position proves on which pass the contact came.
    for (int i = 0; i < 4 && log.empty(); ++i) {
        enemy.GetTransform().SetPosition({static_cast<float>(i + 1), 0.0f, 0.0f});
        Physics2D::Simulate(Step);
    }
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"enemy", "bullet", true}, Heard{"bullet", "enemy", true}));
    // An exact comparison holds because trigger contacts push nobody.
    EXPECT_EQ(enemy.GetTransform().Position().x, 3.0f);
}

TEST_F(ContactContractTest, AFilterPartsAPairUntilItLetsItThrough) {
    // The mover overlaps a wall and a trigger; its filter keeps it from both of them.
    GameObject& mover = MakeBox({"mover", D, {0.0f, 0.0f}, {1.0f, 1.0f}});
    MakeBox({"wall", S, {0.8f, 0.0f}});
    MakeBox({"sensor", S, {-0.5f, 0.0f}, {0.5f, 0.5f}, true});
    BoxCollider& collider = *mover.GetComponent<BoxCollider>();
    // Category first, then mask. The other two boxes keep the default category 0x0001, which
    // shares no bit with the mask 0x0002, so both pairs are parted.
    collider.SetFilter({0x0002, 0x0002});
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(mover.GetTransform().Position().x, 0.0f) << "a parted pair does not push either";

    // The default category is in the mask from now on: both pairs begin on the next step.
    collider.SetFilter({0x0002, 0x0003});
    EXPECT_EQ(collider.Filter(), (ContactFilter2D{0x0002, 0x0003}));
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"mover", "wall", false}, Heard{"wall", "mover", false},
                                          Heard{"mover", "sensor", true}, Heard{"sensor", "mover", true}));
    // Only the solid wall pushes. The mover overlaps it by 0.2 and moves left, further over the
    // sensor, which does not resist.
    EXPECT_LT(mover.GetTransform().Position().x, -0.15f);
}

}  // namespace
}  // namespace engine::testing
