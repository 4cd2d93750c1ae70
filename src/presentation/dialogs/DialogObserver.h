#pragma once

#include <functional>

namespace Orvane {

// The events of one dialog; an unset callback does not listen to its event.
struct DialogObserver {
    std::function<void()> OnWillShow;
    std::function<void()> OnDidShow;
    std::function<void()> OnWillHide;
    std::function<void()> OnDidHide;
};

}  // namespace Orvane
