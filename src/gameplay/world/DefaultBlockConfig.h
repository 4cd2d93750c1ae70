#pragma once

#include <memory>
#include <string_view>

#include "core/config/ConfigAsset.h"
#include "gameplay/world/IBlockConfig.h"
#include "gameplay/world/TileType.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// A plain block description. Map building and the base make them in code; the soft and hard
// kinds also exist as configuration assets ("type": "DefaultBlockConfig"):
//   {"skin": "Blank", "isDestroyable": true, "isPassable": false, "canDropBooster": false,
//    "canDropExit": false, "width": 1, "height": 1}
// with a size of at least one cell.
class DefaultBlockConfig : public IBlockConfig, public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "DefaultBlockConfig";

    TileType Skin = TileType::Blank;

    [[nodiscard]] bool IsDestroyable() const override { return _isDestroyable; }
    void SetIsDestroyable(bool value) { _isDestroyable = value; }
    [[nodiscard]] bool IsPassable() const override { return _isPassable; }
    void SetIsPassable(bool value) { _isPassable = value; }
    [[nodiscard]] bool CanDropBooster() const override { return _canDropBooster; }
    void SetCanDropBooster(bool value) { _canDropBooster = value; }
    [[nodiscard]] bool CanDropExit() const override { return _canDropExit; }
    void SetCanDropExit(bool value) { _canDropExit = value; }
    [[nodiscard]] int Width() const override { return _width; }
    void SetWidth(int value) { _width = value; }
    [[nodiscard]] int Height() const override { return _height; }
    void SetHeight(int value) { _height = value; }

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    bool _isDestroyable = false;
    bool _isPassable = false;
    bool _canDropBooster = false;
    bool _canDropExit = false;
    int _width = 0;
    int _height = 0;
};

}  // namespace App
