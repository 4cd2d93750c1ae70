#pragma once

#include <memory>

#include "presentation/interaction/IInputDetector.h"
#include "presentation/interaction/IInputInteraction.h"

namespace Orvane {

// Performed once when its detector becomes triggered; re-arms on release. Value stays true while
// the input is held. Owns its detector.
class PressInteraction final : public InputInteraction<bool> {
public:
    explicit PressInteraction(std::shared_ptr<IInputDetector> detector) : _detector(std::move(detector)) {}

    [[nodiscard]] bool Value() const override { return _value; }
    void ProcessUpdate(float delta) override;
    void Dispose() override {
        if (_detector) _detector->Dispose();
    }

private:
    std::shared_ptr<IInputDetector> _detector;
    bool _performed = false;
    bool _value = false;
};

// Performed once when its detector has been triggered for duration seconds without a break;
// re-arms on release. Owns its detector.
class HoldInteraction final : public InputInteraction<bool> {
public:
    HoldInteraction(std::shared_ptr<IInputDetector> detector, float duration)
        : _detector(std::move(detector)), _duration(duration) {}

    [[nodiscard]] bool Value() const override { return _value; }
    void ProcessUpdate(float delta) override;
    void Dispose() override {
        if (_detector) _detector->Dispose();
    }

private:
    std::shared_ptr<IInputDetector> _detector;
    float _duration;
    bool _performed = false;
    float _elapsed = 0.0f;
    bool _value = false;
};

}  // namespace Orvane
