#pragma once

#include <optional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/UIText.h"
#include "presentation/dialogs/Dialog.h"
#include "presentation/dialogs/DialogResult.h"

namespace Orvane {

// A one-text notice. Its template carries the companion with a button that hides it.
class InfoDialog final : public Dialog<DialogResult> {
public:
    static constexpr const char* TemplatePath = "OV/Prefabs/Dialogs/InfoDialog";

    // Set by the template's builder.
    void SetContentText(engine::UIText& label) { _contentText = label; }

    // Null content shows as the empty string. Setting the current value again changes nothing.
    [[nodiscard]] const std::optional<std::string>& Content() const noexcept { return _content; }
    void SetContent(std::optional<std::string> content);

    // Builds the info dialog's template under TemplatePath: a dimmed backdrop, a panel with the
    // text and an OK button that closes it, and the companion with the zoom transition.
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    void Refresh();

    engine::Ref<engine::UIText> _contentText;
    std::optional<std::string> _content;
};

}  // namespace Orvane
