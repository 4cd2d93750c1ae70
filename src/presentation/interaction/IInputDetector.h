#pragma once

namespace Orvane {

// Answers one question each update: is this input active now?
class IInputDetector {
public:
    virtual ~IInputDetector() = default;
    [[nodiscard]] virtual bool IsTriggered() const = 0;
    // Releases what the detector registered; idempotent.
    virtual void Dispose() = 0;
};

}  // namespace Orvane
