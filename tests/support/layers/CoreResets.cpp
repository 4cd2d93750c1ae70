// The core's process-wide facilities, reset by every ResetProcessState of a program that links it.
#include "core/device/FirebaseInitializer.h"
#include "core/device/Vibration.h"
#include "support/ProcessState.h"

namespace {

void ResetCore() {
    Orvane::Vibration::ResetForTests();
    Orvane::Internal::FirebaseInitializer::ResetForTests();
}

[[maybe_unused]] const bool added = testsupport::AddResetStep(testsupport::ResetLayer::Core, &ResetCore);

}  // namespace
