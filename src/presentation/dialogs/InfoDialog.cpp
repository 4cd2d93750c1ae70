/*
 * Shows one piece of text in a dialog with an OK button. The text lives in _content, and Refresh
 * copies it to the label whenever it changes and once on Awake, so it does not matter whether the
 * content or the label arrives first. ShowInfoDialog drives one showing from creation through the
 * wait for its end. RegisterTemplate supplies the object tree that creation relies on, so it has
 * to run before the first ShowInfoDialog.
 */
#include "presentation/dialogs/InfoDialog.h"

#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogManagerExtensions.h"

namespace Orvane {

// The comparison is on the optional itself: going from null to an empty string counts as a change
// and refreshes, although the label reads the same.
void InfoDialog::SetContent(std::optional<std::string> content) {
    if (content == _content) return;
    _content = std::move(content);
    Refresh();
}

void InfoDialog::Awake() { Refresh(); }

void InfoDialog::Refresh() {
    // A label that is unset or already destroyed is skipped. The text stays in _content, so a
    // later Refresh can still deliver it.
    if (engine::UIText* label = _contentText.Get()) label->SetText(_content.value_or(std::string()));
}

namespace DialogManagerExtensions {

engine::Task<> ShowInfoDialog(IDialogManager& manager, std::string content) {
    InfoDialog& dialog = CreateDialog<InfoDialog>(manager);
    // Taken before the first suspension, because the dialog can be destroyed while this coroutine
    // is suspended. After that the plain reference would dangle, whereas the Ref can be tested.
    const engine::Ref<InfoDialog> ref(dialog);
    dialog.SetContent(std::move(content));
    co_await dialog.Show();
    // Destroyed while showing: it has ended already and no did-hide will follow.
    if (!ref || !ref->IsActive()) co_return;
    co_await DialogExtensions::Wait(*ref);
}

}  // namespace DialogManagerExtensions
}  // namespace Orvane

#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/UiArt.h"
#include "presentation/dialogs/DialogHelper.h"
#include "presentation/dialogs/DialogTemplates.h"

namespace Orvane {

void InfoDialog::RegisterTemplate() {
    using engine::Color;
    using engine::RectDef;
    using engine::UIBuilder;
    DialogTemplates::Register<InfoDialog>(TemplatePath, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        // The backdrop takes every press outside the panel, so nothing behind the dialog reacts.
        UIBuilder::Panel("Backdrop", root.GetTransform(), RectDef::Fill(), Color{0.0f, 0.0f, 0.0f, 0.55f});
        // The visible parts hang under Layer instead of the root, so the zoom module below can be
        // given them without the backdrop.
        engine::GameObject& layer =
            UIBuilder::Object("Layer", root.GetTransform(), RectDef::At({0.0f, 0.0f}, {640.0f, 340.0f}));
        UiArt::Panel("Panel", layer.GetTransform(), RectDef::Fill(), "panel", Color::FromBytes(46, 52, 64));
        UiArt::Panel("Header", layer.GetTransform(),
                     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 64.0f}}, "button_gold",
                     Color::FromBytes(214, 160, 60));
        // Uses the same rectangle as Header so that the title lies on it; change the two together.
        UIBuilder::Label("Title", layer.GetTransform(),
                         {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 64.0f}}, "Notice", 34.0f,
                         Color::FromBytes(40, 30, 16));
        engine::UIText& content =
            UIBuilder::Label("Content", layer.GetTransform(), RectDef::At({0.0f, 20.0f}, {580.0f, 120.0f}), "", 32.0f);
        engine::Button& close =
            UIBuilder::TextButton("CloseButton", layer.GetTransform(), RectDef::At({0.0f, -110.0f}, {220.0f, 72.0f}),
                                  Color::FromBytes(76, 160, 80), "OK", 34.0f);

        auto& dialog = root.AddComponent<InfoDialog>();
        dialog.SetContentText(content);
        auto zoom = std::make_shared<DialogHelper::DialogModule>();
        zoom->layer = *layer.GetComponent<engine::RectTransform>();
        zoom->duration = 0.25f;
        auto closeModule = std::make_shared<DialogHelper::ButtonModule>();
        closeModule->button = close;
        // Pressing OK is tied to the Close result here; InfoDialog itself has no code for the
        // button.
        closeModule->result = DialogResult::Close;
        auto& helper = root.AddComponent<DialogHelper>();
        helper.SetDialogName("info_dialog");
        helper.SetModules({zoom, closeModule});
    });
}

}  // namespace Orvane
