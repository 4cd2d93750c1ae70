/*
 * Merges several input sources by asking them in list order and stopping at the first that
 * answers; null entries are skipped.
 */
#include "gameplay/input/MultipleInputDetector.h"

#include <utility>

namespace App {

MultipleInputDetector::MultipleInputDetector(std::vector<std::shared_ptr<IInputDetector>> detectors)
    : _detectors(std::move(detectors)) {}

engine::Vector2 MultipleInputDetector::GetDirection() {
    for (const auto& detector : _detectors) {
        if (detector == nullptr) continue;
        const engine::Vector2 d = detector->GetDirection();
        // The squared length is compared, so a direction shorter than about 0.00001 counts as zero
        // and the next detector is asked.
        if (d.SqrMagnitude() >= 1e-10f) return d;
    }
    return {};
}

bool MultipleInputDetector::IsPressed(ButtonControllerType type) {
    for (const auto& detector : _detectors) {
        if (detector != nullptr && detector->IsPressed(type)) return true;
    }
    return false;
}

}  // namespace App
