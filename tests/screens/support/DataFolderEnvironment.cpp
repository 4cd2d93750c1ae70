/*
 * Static initialisation registers the environment, which GoogleTest then owns.
 */
#include "support/TempDataFolderEnvironment.h"

namespace {

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::TempDataFolderEnvironment("screens-tests-data"));

}  // namespace
