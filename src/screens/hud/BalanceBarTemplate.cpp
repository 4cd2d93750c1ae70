/*
 * Builds a balance bar's objects and connects them to its component. Build creates the panel,
 * icon, number and plus button and returns pointers to the parts that Wire needs; the bar
 * component is added between the two calls. The inner sizes derive from the height of the given
 * rect, so a bar scales with it.
 */
#include "screens/hud/BalanceBarTemplate.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "presentation/UiArt.h"
#include "screens/dialogs/common/DialogLayout.h"
#include "screens/hud/HudArt.h"

namespace App {

BalanceBarTemplate::Parts BalanceBarTemplate::Build(std::string name, engine::Transform& parent,
                                                    const engine::RectDef& rect, std::string_view icon) {
    using engine::RectDef;
    namespace L = DialogLayout;
    const float height = rect.size.y;
    engine::GameObject& object = engine::UIBuilder::Object(name, parent, rect);
    Orvane::UiArt::Panel("Back", object.GetTransform(), RectDef::Fill(), "panel_dark",
                         engine::Color::FromBytes(40, 46, 58));
    // For a height of 60 the icon is 48 square, the text box 46 high with a font size of 31.8, and
    // the plus button 50 square.
    const float iconSide = height * 0.8f;
    HudArt::Icon("Icon", object.GetTransform(),
                 {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {iconSide, iconSide}}, icon, L::GoldColor)
        .SetRaycastTarget(false);
    engine::UIText& amount =
        L::Text("Amount", object.GetTransform(), RectDef::At({-4.0f, 0.0f}, {130.0f, height - 14.0f}), "0",
                height * 0.53f, L::TextColor);
    const float plusSide = height - 10.0f;
    engine::Button& plus = L::IconButton(
        name + "Plus", object.GetTransform(),
        {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-6.0f, 0.0f}, {plusSide, plusSide}}, "button_green", "plus");
    return {&object, &amount, &plus};
}

// Both pointers must be set, as they are dereferenced unchecked.
void BalanceBarTemplate::Wire(BalanceBar& bar, const Parts& parts) {
    bar.SetAmountText(*parts.amount);
    DialogLayout::Bind(*parts.plus, bar, &BalanceBar::OnPlusButtonPressed);
}

}  // namespace App
