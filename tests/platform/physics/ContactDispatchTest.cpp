// Buffered begin-contacts meet handlers that end, reuse or switch off the parties.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Console.h"
#include "platform/scene/FrameLoop.h"

namespace engine::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ContactDispatchTest : public PhysicsTest {
protected:
    // A bullet on the seam of two blocks: one step queues two contacts for it.
    void MakeSeam() {
        bullet = &MakeBox({"bullet", BodyType::Dynamic, {0.5f, 0.0f}, {0.3f, 0.3f}, true});
        left = &MakeBox({"left", BodyType::Static, {0.0f, 0.0f}});
        right = &MakeBox({"right", BodyType::Static, {1.0f, 0.0f}});
    }

    int CountInvolving(const std::string& name) const {
        int count = 0;
        for (const Heard& heard : log) {
            count += (heard.self == name || heard.other == name) ? 1 : 0;
        }
        return count;
    }

    // Exactly one block heard the bullet, and the bullet heard at most that block.
    void ExpectOnlyTheFirstContactOfTheBulletWasHeard() {
        int blocksThatHeard = 0;
        for (const Heard& heard : log) {
            if (heard.self != "bullet") {
                ++blocksThatHeard;
            }
        }
        EXPECT_EQ(blocksThatHeard, 1);
        EXPECT_LE(CountInvolving("bullet"), 2);
        EXPECT_NE(CountInvolving("left") > 0, CountInvolving("right") > 0);
    }

    void OnBlocksHearingTheBullet(const std::function<void()>& action) {
        for (GameObject* block : {left, right}) {
            RecorderOf(*block).onContact = [action](BoxCollider& other) {
                if (other.GetGameObject().Name() == "bullet") {
                    action();
                }
            };
        }
    }

    GameObject* bullet = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(ContactDispatchTest, BothContactsOfABulletOnASeamAreHeard) {
    MakeSeam();
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, UnorderedElementsAre(Heard{"bullet", "left", true}, Heard{"left", "bullet", true},
                                          Heard{"bullet", "right", true}, Heard{"right", "bullet", true}));
}

struct EndCase {
    const char* what;
    void (*end)(GameObject& bullet);
};

class ContactEndTest : public ContactDispatchTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, APartyEndedInAHandlerHearsNothingMoreAndIsNotHeardOf) {
    MakeSeam();
    OnBlocksHearingTheBullet([this, end = GetParam().end] { end(*bullet); });
    Physics2D::Simulate(Step);
    ExpectOnlyTheFirstContactOfTheBulletWasHeard();
}

INSTANTIATE_TEST_SUITE_P(Ends, ContactEndTest,
                         ::testing::Values(EndCase{"ReleasedToItsPool", [](GameObject& b) { b.SetActive(false); }},
                                           EndCase{"BodyOutOfTheSimulation",
                                                   [](GameObject& b) { b.GetComponent<Body>()->SetSimulated(false); }},
                                           EndCase{"ColliderDisabled",
                                                   [](GameObject& b) {
                                                       b.GetComponent<BoxCollider>()->SetEnabled(false);
                                                   }}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.what); });

TEST_F(ContactDispatchTest, APartyReusedInTheSameDispatchGetsNoStaleContacts) {
    MakeSeam();
    OnBlocksHearingTheBullet([this] {
        // Released and taken again at once, as a pool would for the next bullet fired.
        bullet->SetActive(false);
        bullet->GetTransform().SetPosition({10.0f, 10.0f, 0.0f});
        bullet->SetActive(true);
    });
    Physics2D::Simulate(Step);
    ExpectOnlyTheFirstContactOfTheBulletWasHeard();

    // The reused bullet stands alone now: nothing more.
    log.clear();
    Physics2D::Simulate(Step);
    EXPECT_THAT(log, IsEmpty());

    // Back on the seam, it is a fresh party like any other.
    OnBlocksHearingTheBullet([] {});
    bullet->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Physics2D::Simulate(Step);
    EXPECT_EQ(CountInvolving("bullet"), 4);
}

TEST_F(ContactDispatchTest, DestroyEndsAPartyAtTheEndOfTheFrame) {
    MakeSeam();
    // Destroy is deferred: the bullet stays usable, and keeps hearing, until the frame ends.
    OnBlocksHearingTheBullet([this] { Destroy(*bullet); });
    Physics2D::SetSimulationMode(SimulationMode2D::Update);
    FrameLoop::RunFrame(Step);
    EXPECT_EQ(log.size(), 4u);

    // Its collider slot goes to the next collider made; nothing of the old one reaches it.
    log.clear();
    MakeBox({"next", BodyType::Dynamic, {0.5f, 0.0f}, {0.3f, 0.3f}, true});
    FrameLoop::RunFrame(Step);
    EXPECT_EQ(CountInvolving("bullet"), 0);
    EXPECT_EQ(CountInvolving("next"), 4);
}

TEST_F(ContactDispatchTest, AFailingHandlerIsLoggedAndTheOtherContactsStillArrive) {
    MakeSeam();
    RecorderOf(*left).onContact = [](BoxCollider&) { throw std::runtime_error("boom"); };
    ConsoleCapture console;
    Physics2D::Simulate(Step);
    EXPECT_EQ(log.size(), 4u);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_NE(console.Lines()[0].text.find("boom"), std::string::npos);
}

TEST_F(ContactDispatchTest, SimulateFromAHandlerIsRefused) {
    MakeSeam();
    RecorderOf(*left).onContact = [](BoxCollider&) { Physics2D::Simulate(Step); };
    ConsoleCapture console;
    Physics2D::Simulate(Step);
    EXPECT_EQ(log.size(), 4u);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_NE(console.Lines()[0].text.find("inside the physics step"), std::string::npos);
}

TEST_F(ContactDispatchTest, ABadDeltaIsRefused) {
    MakeSeam();
    ConsoleCapture console;
    Physics2D::Simulate(-1.0f);
    Physics2D::Simulate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(console.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
