#pragma once

#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/ui/UIBuilder.h"
#include "screens/hud/BalanceBar.h"

namespace engine {
class Button;
class Transform;
class UIText;
}  // namespace engine

namespace App {

// How the menu and the shop draw a balance bar: the currency's icon (a HUD sprite), the number,
// and a plus button called name + "Plus" that calls the bar's OnPlusButtonPressed.
class BalanceBarTemplate {
public:
    // A bar of that kind (GoldBar, GemBar) at rect under parent.
    template <class Bar>
    static Bar& Add(std::string name, engine::Transform& parent, const engine::RectDef& rect, std::string_view icon) {
        const Parts parts = Build(std::move(name), parent, rect, icon);
        Bar& bar = parts.object->AddComponent<Bar>();
        Wire(bar, parts);
        return bar;
    }

private:
    struct Parts {
        engine::GameObject* object;
        engine::UIText* amount;
        engine::Button* plus;
    };
    static Parts Build(std::string name, engine::Transform& parent, const engine::RectDef& rect, std::string_view icon);
    static void Wire(BalanceBar& bar, const Parts& parts);
};

}  // namespace App
