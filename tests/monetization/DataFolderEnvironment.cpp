#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/core/DataFolder.h"

namespace {

// Keeps the files the SDK stand-ins write out of the player's real data folder.
class DataFolderEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("monetization-tests-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Set(_folder);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

private:
    std::filesystem::path _folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

}  // namespace
