#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class UIText;
}  // namespace engine

namespace App {

// A stat line: "Health: {0}", "Attack: {0}" or "Speed: {0}" by the upgrade it shows, the amount in
// green when it is the next level's.
class UpgradeInfoItem final : public engine::Component {
public:
    enum class Type : std::int32_t { Heart = 0, Damage = 1, Speed = 2 };
    // Template data: the icon of each kind.
    struct TypeAndInfo {
        Type type = Type::Heart;
        engine::Sprite icon;
    };

    // Set by the template.
    void SetParts(engine::Image* icon, engine::UIText* infoText);
    void SetTypeAndInfos(std::vector<TypeAndInfo> infos) { _typeAndInfos = std::move(infos); }

    [[nodiscard]] const std::string& ItemId() const noexcept { return _itemId; }
    // One of the three upgrade ids; any other throws std::out_of_range.
    void SetItemId(std::string id);
    [[nodiscard]] std::int32_t Amount() const noexcept { return _amount; }
    void SetAmount(std::int32_t amount);
    [[nodiscard]] bool IsNextLevel() const noexcept { return _isNextLevel; }
    void SetIsNextLevel(bool isNextLevel);

protected:
    void Awake() override;

private:
    void RefreshInfo();
    void RefreshText();

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::UIText> _infoText;
    std::vector<TypeAndInfo> _typeAndInfos;
    std::string _itemId;
    Type _type = Type::Heart;
    std::int32_t _amount = 0;
    bool _isNextLevel = false;
};

}  // namespace App
