#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// The level service of the meta layer. Gameplay uses only its game-mode enumeration.
class ILevelService {
public:
    using ServiceInterface = ILevelService;
    static constexpr std::string_view ServiceName = "App.ILevelService";

    enum class GameMode : std::int32_t {
        Story = 0,
    };

    virtual ~ILevelService() = default;
};

}  // namespace App
