#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/EnumNames.h"
#include "platform/core/Task.h"

namespace App {

enum class TutorialFlag : std::int32_t {
    FirstMessages = 0,
};

inline constexpr std::array<EnumName<TutorialFlag>, 1> TutorialFlagNames{{
    {TutorialFlag::FirstMessages, "FirstMessages"},
}};

[[nodiscard]] inline std::string ToString(TutorialFlag value) { return EnumToString(TutorialFlagNames, value); }
// Reads a value by its name; false (value untouched) for an unknown name.
inline bool TryParse(std::string_view name, TutorialFlag& value) {
    if (auto parsed = EnumFromString(TutorialFlagNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}
[[nodiscard]] constexpr bool IsDefined(TutorialFlag value) { return EnumIsDefined(TutorialFlagNames, value); }

// Tutorial steps the player has completed, persisted under "tutorial_manager". The game declares
// it but does not create it.
class ITutorialManager {
public:
    using ServiceInterface = ITutorialManager;
    static constexpr std::string_view ServiceName = "App.ITutorialManager";

    virtual ~ITutorialManager() = default;

    virtual engine::Task<> Initialize() = 0;
    // False when the flag was never completed.
    [[nodiscard]] virtual bool IsCompleted(TutorialFlag flag) const = 0;
    // Marks the flag completed and saves, every time.
    virtual void Completed(TutorialFlag flag) = 0;
};

}  // namespace App
