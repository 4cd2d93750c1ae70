#pragma once

#include <memory>
#include <vector>

#include "presentation/interaction/IInputDetector.h"

namespace Orvane {

// Triggered while any member is; members are asked in order and the asking stops at the first
// that is. Owns its members: Dispose disposes each in order.
class MultiDetector final : public IInputDetector {
public:
    explicit MultiDetector(std::vector<std::shared_ptr<IInputDetector>> detectors) : _detectors(std::move(detectors)) {}

    [[nodiscard]] bool IsTriggered() const override {
        for (const auto& detector : _detectors) {
            if (detector && detector->IsTriggered()) return true;
        }
        return false;
    }
    void Dispose() override {
        for (const auto& detector : _detectors) {
            if (detector) detector->Dispose();
        }
    }

private:
    std::vector<std::shared_ptr<IInputDetector>> _detectors;
};

}  // namespace Orvane
