#include "support/TempDataFolderEnvironment.h"

namespace {

// The soak plays through saves, purchases and ads: it must never touch the player's own data.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::TempDataFolderEnvironment("soak-tests-data"));

}  // namespace
