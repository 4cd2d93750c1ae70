/*
 * Parses argument lists given directly as vectors and checks both outcomes: the fields filled by a
 * good list, and the exact message left in error by a faulty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CommandLine.h"

namespace {

using App::CommandLine;

TEST(CommandLineOptions, ValuesAreTakenAndAnOptionIsNeverTakenForAValue) {
    std::string error;
    const auto line =
        CommandLine::Parse({"--data-dir", "saves", "--headless", "--frames", "5", "--input", "play.txt"}, &error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->dataDir, "saves");
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 5);
    EXPECT_EQ(line->input, "play.txt");

    // In the first row --headless follows --data-dir, so the folder counts as missing instead of
    // being named --headless.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } faults[] = {
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--input", "--frames", "3"}, "--input needs a script file"},
        {{"--screenshot", "--help"}, "--screenshot needs a file name"},
        {{"--frames", "--seed", "1"}, "--frames needs a number of frames"},
        {{"--seed"}, "--seed needs a number"},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--loud"}, "unknown option '--loud'"},
    };
    // The whole message is compared, so rewording one in the parser breaks its row here.
    for (const auto& fault : faults) {
        EXPECT_FALSE(CommandLine::Parse(fault.arguments, &error)) << fault.message;
        EXPECT_EQ(error, fault.message);
    }
}

}  // namespace
