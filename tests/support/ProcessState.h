#pragma once

// One reset of every process-wide facility a test can touch, and the base fixtures on it.

#include <gtest/gtest.h>

#include <cstdint>

namespace testsupport {

// The layers above the platform, bottom up. Their facilities reset through steps they add.
enum class ResetLayer { Core = 1, Kit, Presentation, Monetization, Economy, Gameplay, Meta, Game };

// Adds step to every later ResetProcessState; the same step twice is kept once. Answers true, so
// a layer's test support can add its step from the initialiser of a namespace-scope constant.
bool AddResetStep(ResetLayer layer, void (*step)());

// The seed the random generator gets at each reset, so a test that draws numbers repeats.
inline constexpr std::uint32_t DefaultRandomSeed = 1;

// Puts every process-wide facility back as a fresh process has it, the users before what they
// use: the layers' steps (the highest layer first: skins, start-up services, vibration ...), then
// the scene (every object destroyed with its hooks, pending loads failed, templates forgotten;
// before the frame clock, so routines awaiting a load end instead of being dropped), tweens,
// input and keyboard, the device and SDK stand-ins, the physics settings, the frame clock (time,
// scale, delays, suspended tasks), and the random generator seeded with DefaultRandomSeed. The data
// folder stays: a program points it at its temporary folder once (TempDataFolderEnvironment).
void ResetProcessState();

// A test with the process state reset before and after it.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

// The same for a table of cases (TEST_P): each row is a test of its own, reset around it.
template <class T>
class ProcessTestWithParam : public ProcessTest, public ::testing::WithParamInterface<T> {};

}  // namespace testsupport
