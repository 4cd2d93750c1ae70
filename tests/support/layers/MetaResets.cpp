// The game services' process-wide facilities, reset by every ResetProcessState of a program that
// links them.
#include "meta/SkinHelper.h"
#include "support/ProcessState.h"

namespace {

void ResetMeta() { App::SkinHelper::ResetSkinConfigs(); }

[[maybe_unused]] const bool added = testsupport::AddResetStep(testsupport::ResetLayer::Meta, &ResetMeta);

}  // namespace
