#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/core/DataFolder.h"

namespace testsupport {

// Points the data folder of a whole test program at a fresh temporary folder, so no test (and no
// process-wide preference store or SDK stand-in it opens) touches the player's real data.
// Register once per program: AddGlobalTestEnvironment(new TempDataFolderEnvironment("name")).
class TempDataFolderEnvironment final : public ::testing::Environment {
public:
    explicit TempDataFolderEnvironment(std::string prefix) : _prefix(std::move(prefix)) {}

    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / (_prefix + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Set(_folder);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

private:
    std::string _prefix;
    std::filesystem::path _folder;
};

}  // namespace testsupport
