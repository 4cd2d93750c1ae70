#pragma once

namespace Orvane {

// A per-frame input binding of the input-interaction kit, as the input activity drives it.
class IInputAction {
public:
    virtual ~IInputAction() = default;
    // Advances the binding by delta seconds and runs its bound action as the binding defines.
    virtual void ProcessUpdate(float delta) = 0;
};

}  // namespace Orvane
