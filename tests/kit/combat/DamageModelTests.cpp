/*
 * Follows a hit from calculator to receiver. Calculators turn live stats and a seeded random draw
 * into a DamageInfo, wrappers adjust that result, dealers pass calculators to a receiver, and the
 * receiver decides whether to calculate at all. Because the draw happens only on that last step,
 * several tests count calls or replay the random sequence to show how often it occurs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "kit/combat/DamageCalculator.h"
#include "kit/combat/DamageDealer.h"
#include "kit/combat/DamageReceiver.h"
#include "platform/core/Random.h"

namespace {

using namespace Orvane;
using CombatTest::FakeStat;
using Ext = DamageCalculatorExtensions;

// Takes every hit (or none) and keeps what it drew.
class RecordingReceiver final : public IDamageReceiver, public ObserverManager<DamageReceiverObserver> {
public:
    using ObserverManager<DamageReceiverObserver>::AddObserver;
    using ObserverManager<DamageReceiverObserver>::DispatchEvent;

    RecordingReceiver(engine::Vector2 position, bool takes) : _position(position), _takes(takes) {}

    engine::Vector2 Position() const override { return _position; }
    // The calculator is noted even when the hit is refused, but Calculate runs only when it is
    // taken, so refusing consumes no random draw.
    bool TakeDamage(IDamageCalculator& calculator) override {
        calculators.push_back(&calculator);
        if (_takes) {
            taken.push_back(calculator.Calculate());
        }
        return _takes;
    }

    // Plain pointers kept to compare identity: they show that the very same calculator arrived,
    // not a copy or a wrapper. They do not keep it alive.
    std::vector<IDamageCalculator*> calculators;
    std::vector<DamageInfo> taken;

private:
    engine::Vector2 _position;
    bool _takes;
};

// Counts its calls and answers a fixed hit.
class CountingCalculator final : public IDamageCalculator {
public:
    explicit CountingCalculator(std::string id) : _id(std::move(id)) {}
    // The answer never varies, so the call count is the only thing a test learns from it.
    DamageInfo Calculate() override {
        ++calls;
        return DamageInfo(_id, false, 1.0f, 0.0f);
    }
    int calls = 0;

private:
    std::string _id;
};

class DamageModel : public ::testing::Test {
protected:
    // Seeding before every test makes the draws repeatable whatever ran earlier.
    void SetUp() override { engine::Random::Seed(1234); }

    // With these values a normal hit deals 10 and a critical one 10 * 2 = 20. Calculators see
    // later changes to the stats, so tests modify them in place.
    FakeStat attack{"attack", 10.0f};
    FakeStat rate{"critical_rate", 0.0f};
    FakeStat critical{"critical_damage", 2.0f};
};

TEST_F(DamageModel, CriticalRateZeroNeverCritsAndRateOneAlwaysDoes) {
    DirectDamageCalculator direct(attack, rate, critical, "hero");
    for (int i = 0; i < 200; ++i) {
        // A hit is critical when the draw is below the rate, and no draw, not even 0, is below 0.
        ASSERT_EQ(direct.Calculate(), DamageInfo("hero", false, 10.0f, 0.0f));
    }
    rate.value = 1.5f;  // above 1: even a draw of exactly 1 is critical
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(direct.Calculate(), DamageInfo("hero", true, 20.0f, 0.0f));
    }
}

// Exactly one draw per hit, compared with the seeded sequence; stats are read at every hit.
TEST_F(DamageModel, EachHitDrawsOnceAndReadsTheStatsAnew) {
    constexpr int hits = 64;
    rate.value = 0.5f;
    engine::Random::Seed(99);
    std::vector<bool> expected;
    for (int i = 0; i < hits; ++i) {
        expected.push_back(engine::Random::Value() < 0.5f);
    }
    // The first pass recorded what the sequence would give, and the same seed replays it for the
    // calculator. One draw too many or too few per hit would shift the results against expected.
    engine::Random::Seed(99);
    DirectDamageCalculator direct(attack, rate, critical, "hero");
    int criticals = 0;
    for (int i = 0; i < hits; ++i) {
        // A new attack value before every hit exposes a cached stat. At i = 2 the hit must deal 3,
        // or 6 if critical.
        attack.value = static_cast<float>(i + 1);
        const DamageInfo hit = direct.Calculate();
        ASSERT_EQ(hit.IsCritical(), expected[i]) << i;
        EXPECT_FLOAT_EQ(hit.Amount(), hit.IsCritical() ? (i + 1) * 2.0f : (i + 1) * 1.0f);
        criticals += hit.IsCritical();
    }
    // Makes sure the seed yields both kinds of hit; otherwise the comparison above would cover
    // only one branch.
    EXPECT_GT(criticals, 0);
    EXPECT_LT(criticals, hits);
}

TEST_F(DamageModel, WrappersComposeFromTheInsideOut) {
    rate.value = 1.5f;
    auto direct = std::make_shared<DirectDamageCalculator>(attack, rate, critical, "hero");
    // The critical hit of 20 is doubled to 40 by the inner wrapper, then the outer one sets the
    // duration to 3 and leaves the amount alone.
    EXPECT_EQ(Ext::WithDuration(Ext::WithMultiplier(direct, 2.0f), 3.0f)->Calculate(),
              DamageInfo("hero", true, 40.0f, 3.0f));
    EXPECT_EQ(Ext::WithMultiplier(direct, 0.5f)->Calculate(), DamageInfo("hero", true, 10.0f, 0.0f));
    // The outer duration wins over an inner one.
    EXPECT_EQ(Ext::WithDuration(Ext::WithDuration(direct, 1.0f), 4.0f)->Calculate().Duration(), 4.0f);

    // A missing inner calculator is refused at construction, so it cannot surface later in the
    // middle of a hit.
    EXPECT_THROW(MultiplierDamageCalculator(nullptr, 2.0f), std::invalid_argument);
    EXPECT_THROW(DurationDamageCalculator(nullptr, 2.0f), std::invalid_argument);
    EXPECT_THROW(DamageDealer(nullptr), std::invalid_argument);
}

TEST_F(DamageModel, DealersHandTheirCalculatorsToTheReceiverInOrder) {
    auto first = std::make_shared<CountingCalculator>("first");
    auto second = std::make_shared<CountingCalculator>("second");
    // The null entry between the two dealers is skipped without disturbing the order.
    MultiDamageDealer dealer({std::make_shared<DamageDealer>(first), nullptr, std::make_shared<DamageDealer>(second)});
    RecordingReceiver receiver({0, 0}, true);
    dealer.Handle(receiver);
    ASSERT_EQ(receiver.calculators.size(), 2u);
    EXPECT_EQ(receiver.calculators[0], first.get());
    EXPECT_EQ(receiver.calculators[1], second.get());

    // A receiver that refuses never draws a hit.
    RecordingReceiver refusing({0, 0}, false);
    dealer.Handle(refusing);
    // Both counts still stand at 1 from the first receiver.
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
}

TEST_F(DamageModel, MultiReceiverAsksEveryMemberWithTheCalculatorItself) {
    auto null = std::make_shared<NullDamageReceiver>();
    auto left = std::make_shared<RecordingReceiver>(engine::Vector2{0, 0}, true);
    auto right = std::make_shared<RecordingReceiver>(engine::Vector2{2, 4}, true);
    MultiDamageReceiver receivers({null, left, right});
    // The position is the plain average of the members, and the null receiver counts as one at the
    // origin: (0 + 0 + 2) / 3 and (0 + 0 + 4) / 3. With no members the result is the origin, not a
    // division by zero.
    EXPECT_EQ(receivers.Position(), (engine::Vector2{2.0f / 3.0f, 4.0f / 3.0f}));
    EXPECT_EQ(MultiDamageReceiver({left, right}).Position(), (engine::Vector2{1, 2}));
    EXPECT_EQ(MultiDamageReceiver({}).Position(), (engine::Vector2{0, 0}));

    CountingCalculator calculator("hero");
    // One member taking the hit is enough for true, since the null receiver refuses it. The others
    // are still asked after the first success, which is why two calculations follow.
    EXPECT_TRUE(receivers.TakeDamage(calculator));
    EXPECT_EQ(calculator.calls, 2);  // one draw per receiver that calculates
    EXPECT_EQ(left->calculators, std::vector<IDamageCalculator*>{&calculator});
    EXPECT_EQ(right->calculators, std::vector<IDamageCalculator*>{&calculator});

    // When no member takes the hit the group reports false, and the count stays at 2.
    EXPECT_FALSE(MultiDamageReceiver({null}).TakeDamage(calculator));
    EXPECT_FALSE(null->TakeDamage(calculator));
    EXPECT_EQ(calculator.calls, 2);
}

TEST_F(DamageModel, MultiReceiverObserversRegisterWithEveryMember) {
    auto left = std::make_shared<RecordingReceiver>(engine::Vector2{0, 0}, true);
    auto right = std::make_shared<RecordingReceiver>(engine::Vector2{2, 4}, true);
    MultiDamageReceiver receivers({left, right});
    int heard = 0;
    // A single handle stands for the registration with both members.
    ObserverHandlePtr handle = receivers.AddObserver(DamageReceiverObserver{[&](float, bool) { ++heard; }});
    auto raise = [](IDamageReceiver& receiver) {
        receiver.DispatchEvent([](const DamageReceiverObserver& o) {
            // An observer may leave its callback empty, so it is tested before the call.
            if (o.OnDamageTaken) o.OnDamageTaken(5.0f, true);
        });
    };
    raise(*left);
    raise(*right);
    EXPECT_EQ(heard, 2);
    // Raising on the group reaches the observer once through each member, taking the count from 2
    // to 4.
    raise(receivers);
    EXPECT_EQ(heard, 4);
    // Disposing of the one handle ends the registration with both members, so the last raise adds
    // nothing.
    handle->Dispose();
    raise(receivers);
    EXPECT_EQ(heard, 4);
}

}  // namespace
