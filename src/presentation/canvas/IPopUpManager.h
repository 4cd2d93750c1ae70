#pragma once

#include <string>
#include <string_view>

namespace Orvane {

// Short floating texts: each rises by 50 canvas units, fades out and removes itself, one second
// in all.
class IPopUpManager {
public:
    using ServiceInterface = IPopUpManager;
    static constexpr std::string_view ServiceName = "Orvane.IPopUpManager";

    virtual ~IPopUpManager() = default;

    // Copies the pop-up template under the current canvas and returns at once. Throws the
    // canvas stack's error when no screen has pushed a canvas.
    virtual void Show(std::string content) = 0;
};

class IPopUpManagerConfig {
public:
    virtual ~IPopUpManagerConfig() = default;
    // The resource path of the pop-up template.
    [[nodiscard]] virtual const std::string& PopUp() const = 0;
};

}  // namespace Orvane
