/*
 * Covers the list of console commands: how it is filled from a configuration, extended at run time
 * and copied out to callers. Commands are built when the manager is made, but a service they
 * depend on is only looked up when they run, so a missing one shows up at that point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/Exceptions.h"
#include "economy/console/ConsoleCommandConfigs.h"
#include "economy/console/ConsoleManager.h"
#include "platform/scene/FrameLoop.h"
#include "support/ProcessState.h"

namespace {

using Orvane::Internal::ConsoleCommandConfigAddBalance;
using Orvane::Internal::ConsoleCommandConfigOpenInspector;
using Orvane::Internal::ScriptableConsoleManagerConfig;

// Reduces the commands to their texts in list order, so order and wording are compared in one
// step.
std::vector<std::string> Descriptions(const Orvane::IConsoleManager& manager) {
    std::vector<std::string> texts;
    for (const auto& command : manager.Commands()) texts.push_back(command->Description());
    return texts;
}

using ConsoleManagerTest = testsupport::ProcessTest;

TEST_F(ConsoleManagerTest, CommandsComeFromTheConfigurationInOrderThenFromAddCommand) {
    ScriptableConsoleManagerConfig config;
    config.SetCommands({std::make_shared<ConsoleCommandConfigAddBalance>("gem", 100),
                        std::make_shared<ConsoleCommandConfigAddBalance>("gold", -5),
                        std::make_shared<ConsoleCommandConfigOpenInspector>()});
    Orvane::ConsoleManager manager(config);
    // The sign of the amount is kept in the text, so a negative amount still reads "Add".
    EXPECT_EQ(Descriptions(manager), (std::vector<std::string>{"Add 100 gem", "Add -5 gold", "Open ad inspector"}));

    int runs = 0;
    // Wraps a plain callable as a command and puts it after the three configured ones.
    Orvane::ConsoleManagerExtensions::AddCommand(manager, "Count", [&] { ++runs; });
    auto commands = manager.Commands();
    // Fatal, because index 3 is read right after it.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[3]->Description(), "Count");
    auto run = commands[3]->Execute();
    // The callable runs within Execute itself, so the returned task is already complete. The
    // command can be run again, which gives two runs.
    EXPECT_TRUE(run.IsCompleted());
    (void)commands[3]->Execute();
    EXPECT_EQ(runs, 2);

    // The array is a copy: changing it leaves the manager's list alone.
    commands.clear();
    EXPECT_EQ(manager.Commands().size(), 4u);
}

TEST_F(ConsoleManagerTest, ACommandWhoseServiceIsMissingFailsWhenItRuns) {
    ScriptableConsoleManagerConfig config;
    config.SetCommands({std::make_shared<ConsoleCommandConfigAddBalance>("gem", 100)});
    // Succeeds although no store is available.
    Orvane::ConsoleManager manager(config);
    try {
        (void)manager.Commands()[0]->Execute();
        ADD_FAILURE() << "the command ran without a store";
    } catch (const Orvane::Exception& e) {
        // The message names the service that could not be found.
        EXPECT_STREQ(e.what(), "Cannot find the requested service: Orvane.IStoreManager");
    }
}

}  // namespace
