#pragma once

namespace Orvane {

// A per-frame input binding, as the entity kit's input activity drives it (the interaction kit's
// actions implement it). Kept in core so that both the kit and the presentation layer reach it.
class IInputAction {
public:
    virtual ~IInputAction() = default;
    // Advances the binding by delta seconds and runs its bound action as the binding defines.
    virtual void ProcessUpdate(float delta) = 0;
    // Ends the binding: releases its registrations and what it owns. Idempotent.
    virtual void Dispose() = 0;
};

}  // namespace Orvane
