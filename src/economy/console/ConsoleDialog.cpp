/*
 * Builds the console dialog's template and fills it with the console service's commands. The
 * template's builder creates a fixed set of buttons with empty labels and passes them to
 * SetLayout. Awake then resolves the service, pairs commands with buttons by position, hides the
 * spare buttons and shrinks the dialog to fit. The command list is read once there, so commands
 * added later do not appear in a dialog that is already awake.
 */
#include "economy/console/ConsoleDialog.h"

#include <string>

#include "core/services/ServiceLocator.h"
#include "economy/console/IConsoleManager.h"
#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/UiArt.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogTemplates.h"

namespace Orvane::Internal {

void ConsoleDialog::DeclareInjections(InjectTable<ConsoleDialog>& table) {
    table.Field(&ConsoleDialog::_consoleManager, "");
}

void ConsoleDialog::SetLayout(engine::RectTransform& layout, std::vector<engine::Ref<engine::Button>> buttons,
                              std::vector<engine::Ref<engine::UIText>> texts) {
    // Awake reads all three, so they have to be in place by the time it runs.
    _layout = layout;
    _buttons = std::move(buttons);
    _texts = std::move(texts);
}

void ConsoleDialog::Awake() {
    ServiceLocator::Instance().ResolveInjection(*this, "");
    // Without a service the list is empty and every button gets hidden. The decltype only names
    // the list's type; it makes no call through the null pointer.
    const auto commands = _consoleManager ? _consoleManager->Commands() : decltype(_consoleManager->Commands()){};
    // A command needs both a button and its label, so the shorter list sets the limit. With 6
    // pairs and 8 commands the warning reads "shows 6 of its 8".
    const std::size_t slots = std::min(_buttons.size(), _texts.size());
    if (commands.size() > slots) {
        engine::Console::Warning("The console shows " + std::to_string(slots) + " of its " +
                                 std::to_string(commands.size()) + " commands");
    }
    const std::size_t n = std::min(commands.size(), slots);
    for (std::size_t i = 0; i < n; ++i) {
        if (auto* label = _texts[i].Get()) label->SetText(commands[i]->Description());
        if (auto* button = _buttons[i].Get()) {
            // The listener shares ownership of the command, which therefore outlives the local
            // list.
            button->AddClickListener(
                [command = commands[i]] { engine::Forget(command->Execute(), "Console command"); });
        }
    }
    // Runs over all the buttons rather than the slots, so a button that has no label is hidden as
    // well.
    for (std::size_t i = n; i < _buttons.size(); ++i) {
        if (auto* button = _buttons[i].Get()) button->GetGameObject().SetActive(false);
    }
    // Three commands give a layout 3 * 150 = 450 high and a dialog of 350 by 500. With no commands
    // the layout is 0 high and the dialog 50.
    const auto height = static_cast<float>(static_cast<int>(n) * static_cast<int>(ButtonHeight));
    if (auto* layout = _layout.Get()) layout->SetSizeDelta({300.0f, height});
    if (auto* own = GetGameObject().GetComponent<engine::RectTransform>()) {
        own->SetSizeDelta({350.0f, height + 50.0f});
        DialogExtensions::AddZoomTransition(*this, *own, 0.25f);
    }
}

void ConsoleDialog::OnClosePressed() {
    if (IsActive()) engine::Forget(Hide(), "Console close");
}

void ConsoleDialog::RegisterTemplate() {
    using engine::Color;
    using engine::RectDef;
    using engine::UIBuilder;
    DialogTemplates::Register<ConsoleDialog>(TemplatePath, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        UiArt::Panel("Panel", root.GetTransform(), RectDef::Fill(), "panel", Color::FromBytes(36, 40, 52));
        // The height starts at 0 because Awake sets it from the number of commands.
        engine::GameObject& layout = UIBuilder::Object(
            "Layout", root.GetTransform(), {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {300.0f, 0.0f}});
        std::vector<engine::Ref<engine::Button>> buttons;
        std::vector<engine::Ref<engine::UIText>> texts;
        for (int i = 0; i < MaxCommands; ++i) {
            // Stacked from the top, one slot of ButtonHeight each, with a small gap.
            const RectDef slot{{0.5f, 1.0f},
                               {0.5f, 1.0f},
                               {0.5f, 1.0f},
                               {0.0f, -static_cast<float>(i) * ButtonHeight - 10.0f},
                               {280.0f, ButtonHeight - 20.0f}};
            engine::Button& button = UIBuilder::TextButton("Command" + std::to_string(i), layout.GetTransform(), slot,
                                                           Color::FromBytes(70, 110, 170), "", 28.0f);
            // Button and label are added in the same pass, which keeps label i on button i as
            // Awake expects.
            buttons.emplace_back(button);
            texts.emplace_back(
                UIBuilder::Label("Label", button.GetGameObject().GetTransform(), RectDef::Fill(8.0f), "", 28.0f));
        }
        engine::Button& close =
            UIBuilder::TextButton("CloseButton", root.GetTransform(),
                                  {{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}},
                                  Color::FromBytes(190, 70, 60), "X", 30.0f);
        auto& dialog = root.AddComponent<ConsoleDialog>();
        // Relies on the layout object having a RectTransform, since the result is dereferenced
        // unchecked.
        dialog.SetLayout(*layout.GetComponent<engine::RectTransform>(), std::move(buttons), std::move(texts));
        // The handler goes through a Ref and tests it, so a press does nothing once the dialog can
        // no longer be reached.
        const engine::Ref<ConsoleDialog> ref(dialog);
        close.AddClickListener([ref] {
            if (auto* d = ref.Get()) d->OnClosePressed();
        });
    });
}

}  // namespace Orvane::Internal
