#pragma once

#include <memory>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace engine {
class Button;
class RectTransform;
class UIText;
}  // namespace engine

namespace Orvane {

class IConsoleManager;

namespace Internal {

// The debug console: one button per command of the console service, labelled with its
// description; a press starts the command without waiting for it (every press starts another
// run). The template holds MaxCommands buttons; further commands are not shown.
class ConsoleDialog final : public Dialog<> {
public:
    static constexpr const char* TemplatePath = "OV/Prefabs/Dialogs/ConsoleDialog";
    static constexpr int MaxCommands = 6;
    static constexpr float ButtonHeight = 150.0f;

    static void DeclareInjections(InjectTable<ConsoleDialog>& table);

    // Set by the template's builder: the rectangle that holds the buttons, the buttons and their
    // labels (label i on button i).
    void SetLayout(engine::RectTransform& layout, std::vector<engine::Ref<engine::Button>> buttons,
                   std::vector<engine::Ref<engine::UIText>> texts);

    // Bound to the close button: hides the dialog while it is fully shown, otherwise does nothing.
    void OnClosePressed();

    // Builds the template under TemplatePath.
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _layout;
    std::vector<engine::Ref<engine::Button>> _buttons;
    std::vector<engine::Ref<engine::UIText>> _texts;
    std::shared_ptr<IConsoleManager> _consoleManager;
};

}  // namespace Internal
}  // namespace Orvane
