#pragma once

namespace Orvane {

// One stage of an entity manager's fixed step.
class IActivity {
public:
    virtual ~IActivity() = default;
    // delta: the step's length in seconds.
    virtual void ProcessUpdate(float delta) = 0;
};

}  // namespace Orvane
