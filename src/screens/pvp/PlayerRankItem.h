#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class UIText;
}

namespace App {

// One row of a match ranking: place, player name in the row's colour, and cups ("X{0}").
class PlayerRankItem final : public engine::Component {
public:
    // Set by the template.
    void SetParts(engine::UIText* rankText, engine::UIText* nameText, engine::UIText* cupText);

    [[nodiscard]] engine::Color Color() const noexcept { return _color; }
    void SetColor(engine::Color color);
    [[nodiscard]] std::int32_t Rank() const noexcept { return _rank; }
    void SetRank(std::int32_t rank);
    // No name shows as the empty string.
    [[nodiscard]] const std::optional<std::string>& Name() const noexcept { return _name; }
    void SetName(std::optional<std::string> name);
    [[nodiscard]] std::int32_t Cup() const noexcept { return _cup; }
    void SetCup(std::int32_t cup);

protected:
    void Awake() override;

private:
    engine::Ref<engine::UIText> _rankText;
    engine::Ref<engine::UIText> _nameText;
    engine::Ref<engine::UIText> _cupText;
    std::int32_t _rank = 0;
    std::optional<std::string> _name;
    std::int32_t _cup = 0;
    engine::Color _color = engine::Color::White();
};

}  // namespace App
