#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// The player's story progress: the highest level reached and a running count of level starts.
// The getters are for after the service has initialised (the start-up does that).
class ILevelService {
public:
    using ServiceInterface = ILevelService;
    static constexpr std::string_view ServiceName = "App.ILevelService";

    enum class GameMode : std::int32_t {
        Story = 0,
    };

    virtual ~ILevelService() = default;

    // One past the highest story level completed (levels count from 0).
    [[nodiscard]] virtual int MaxLevel() const = 0;
    // Saves only when the value changes.
    virtual void SetMaxLevel(int value) = 0;
    // How many levels have been started, in any mode.
    [[nodiscard]] virtual int CurrentLevelId() const = 0;
    // Saves only when the value changes.
    virtual void SetCurrentLevelId(int value) = 0;
};

}  // namespace App
