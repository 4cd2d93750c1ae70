/*
 * Checks how dialogs are created from registered templates, shown, pressed and closed, and how the
 * helper component on a dialog turns button presses into results, callbacks and switched settings.
 * The fixture puts one dialog manager in the process-wide locator. Some tests build a second
 * manager from their own templates, while announcements of presses still arrive at the one in the
 * locator. Presses count only while a dialog is shown, so the tests tap before, during and after
 * that time. Services put in the locator are withdrawn again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../PresentationFixture.h"
#include "core/device/IPlatformManager.h"
#include "core/services/ServiceLocator.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"
#include "presentation/audio/NullAudioManager.h"
#include "presentation/canvas/CanvasManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogHelper.h"
#include "presentation/dialogs/DialogManager.h"
#include "presentation/dialogs/DialogManagerConfigs.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/DialogTemplates.h"
#include "presentation/dialogs/InfoDialog.h"

namespace {

using engine::RectDef;
using engine::UIBuilder;
using Orvane::DialogHelper;
using Orvane::DialogResult;
using presentation_testing::PresentationFixture;

// Two classes, one derived from the other, let the tests tell a lookup by exact class from one
// that accepts a derived class. The base also serves as a plain dialog for the templates that test
// the helper.
class BaseDialog : public Orvane::Dialog<DialogResult> {};
class DerivedDialog final : public BaseDialog {};

// The process-wide locator carries a dialog service over the fixture's canvas.
class DialogManagerTest : public PresentationFixture {
protected:
    void SetUp() override {
        // The base runs first because it resets the engine and creates the canvas pushed below.
        PresentationFixture::SetUp();
        canvases = std::make_shared<Orvane::CanvasManager>();
        canvases->PushCanvas(*canvas);
        manager = std::make_shared<Orvane::DialogManager>(
            canvases, Orvane::ScriptableDialogManagerConfigImpl({Orvane::InfoDialog::TemplatePath}));
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(),
                                                   std::shared_ptr<Orvane::IDialogManager>(manager));
    }
    void TearDown() override {
        // The locator outlives the test, so the service is taken out here; otherwise later tests
        // would find a manager tied to a canvas that is gone.
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(), nullptr);
        PresentationFixture::TearDown();
    }

    std::shared_ptr<Orvane::CanvasManager> canvases;
    std::shared_ptr<Orvane::DialogManager> manager;
};

TEST_F(DialogManagerTest, TemplatesAreKeyedByTheirExactClass) {
    Orvane::DialogTemplates::Register<DerivedDialog>(
        "Test/Derived", [](engine::GameObject& root) { root.AddComponent<DerivedDialog>(); });
    Orvane::DialogTemplates::Register<DerivedDialog>(
        "Test/DerivedAgain", [](engine::GameObject& root) { root.AddComponent<DerivedDialog>(); });
    Orvane::DialogManager derived(canvases, Orvane::ScriptableDialogManagerConfigImpl({"Test/Derived"}));
    // The only template carries a DerivedDialog. Asking for its base class fails with out_of_range
    // instead of handing back the derived dialog.
    EXPECT_THROW((void)Orvane::DialogManagerExtensions::CreateDialog<BaseDialog>(derived), std::out_of_range);
    DerivedDialog& dialog = Orvane::DialogManagerExtensions::CreateDialog<DerivedDialog>(derived);
    EXPECT_EQ(dialog.GetTransform().Parent(), &canvas->GetTransform());
    // A new dialog counts as not active until it is shown. Its buttons can already be hit by then,
    // as the companion test's raycast shows, so ignoring early presses is the dialog's own job.
    EXPECT_FALSE(dialog.IsActive());

    // Two templates with the same class would compete for one key, so the constructor refuses
    // them. A path that was not registered is refused there as well, which brings a bad
    // configuration to light before a dialog is requested.
    EXPECT_THROW(Orvane::DialogManager(
                     canvases, Orvane::ScriptableDialogManagerConfigImpl({"Test/Derived", "Test/DerivedAgain"})),
                 std::invalid_argument);
    EXPECT_THROW(Orvane::DialogManager(canvases, Orvane::ScriptableDialogManagerConfigImpl({"Test/Nothing"})),
                 std::invalid_argument);
}

TEST_F(DialogManagerTest, DialogsGoUnderTheCanvasOnTopWhenCreated) {
    engine::GameObject& other = engine::GameObject::Create("Other");
    engine::Canvas& top = other.AddComponent<engine::Canvas>();
    canvases->PushCanvas(top);
    auto& first = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*manager);
    // The parent is looked up when a dialog is created and then kept: popping the canvas sends the
    // second dialog to the one below but leaves the first where it was.
    canvases->PopCanvas();
    auto& second = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*manager);
    EXPECT_EQ(first.GetTransform().Parent(), &top.GetTransform());
    EXPECT_EQ(second.GetTransform().Parent(), &canvas->GetTransform());
    // This removes the fixture's own canvas, the last on the stack, so creation has no parent to
    // use and throws.
    canvases->PopCanvas();
    EXPECT_THROW((void)manager->CreateDialog(typeid(Orvane::InfoDialog)), std::logic_error);
}

TEST_F(DialogManagerTest, InfoDialogShowsItsContentAndNullAsEmpty) {
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*manager);
    engine::UIText* label = nullptr;
    for (auto* l : dialog.GetGameObject().GetComponentsInChildren<engine::UIText>(true)) {
        // The search covers the dialog's whole subtree, so the content label is told apart by its
        // object name.
        if (l->GetGameObject().Name() == "Content") label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "");
    dialog.SetContent("Saved");
    EXPECT_EQ(label->Text(), "Saved");
    // Changing the text behind the dialog's back makes a write visible: had SetContent written
    // "Saved" again, this text would be lost.
    label->SetText("changed elsewhere");
    dialog.SetContent("Saved");  // the same value: the label is not touched
    EXPECT_EQ(label->Text(), "changed elsewhere");
    dialog.SetContent(std::nullopt);
    EXPECT_EQ(label->Text(), "");
}

// The whole road of a notice: shown over a screen button, the press on the dialog never reaches
// the button behind it, a press during the show transition is ignored, and the close button
// ends ShowInfoDialog after the hide transition.
TEST_F(DialogManagerTest, ShowInfoDialogCompletesWhenItsButtonClosesIt) {
    int behind = 0;
    // Placed so that it lies under the dialog's close button. The last tap of the test relies on
    // that overlap to reach it.
    engine::Button& screenButton =
        UIBuilder::TextButton("ScreenButton", canvas->GetTransform(), RectDef::At({0.0f, -110.0f}, {400.0f, 120.0f}),
                              engine::Color::White(), "", 20.0f);
    screenButton.AddClickListener([&] { ++behind; });
    std::vector<std::string> announced;
    // The callbacks are given by position: a button press, a dialog about to show, and a dialog
    // that has finished hiding.
    auto observer = manager->AddObserver(Orvane::DialogManagerObserver{
        [&](Orvane::IDialog<>&, const std::string& dialog, const std::string& button) {
            announced.push_back(dialog + ":" + button);
        },
        [&](Orvane::IDialog<>&, const std::string& dialog) { announced.push_back(dialog + ":will-show"); },
        [&](Orvane::IDialog<>&, const std::string& dialog) { announced.push_back(dialog + ":did-hide"); }});

    engine::Task<> notice = Orvane::DialogManagerExtensions::ShowInfoDialog(*manager, "Hello");
    // One frame, 1/60 s, leaves the dialog early in its show transition, with the close button
    // already findable.
    Frames(1);
    auto close = engine::UISystem::FindObjectCenter("CloseButton");
    ASSERT_TRUE(close.has_value());
    Tap(*close);  // still zooming in: ignored
    // Half a second is enough for the show transition to end. The centre is looked up again
    // because a button away from the dialog's middle moves while the dialog scales.
    Frames(30);
    close = engine::UISystem::FindObjectCenter("CloseButton");
    Tap(*close);
    EXPECT_FALSE(notice.IsCompleted());  // the hide transition runs
    Frames(30);
    EXPECT_TRUE(notice.IsCompleted());
    EXPECT_FALSE(notice.IsFaulted());
    EXPECT_EQ(behind, 0);
    // A single close entry for two taps on the button confirms that the one made during the zoom
    // was not announced either.
    EXPECT_EQ(announced,
              (std::vector<std::string>{"info_dialog:will-show", "info_dialog:close", "info_dialog:did-hide"}));
    Tap(*close);  // the dialog is gone: the screen button takes it now
    EXPECT_EQ(behind, 1);
}

TEST_F(DialogManagerTest, CompanionTogglesAndOnlyTheFirstOfTwoPressesCounts) {
    bool sound = true;
    Orvane::DialogTemplates::Register<BaseDialog>("Test/Companion", [&sound](engine::GameObject& root) {
        // The root fills the canvas, so the button offsets below are measured within the full
        // screen area and the three buttons do not overlap.
        root.AddComponent<engine::RectTransform>().Stretch();
        auto& dialog = root.AddComponent<BaseDialog>();
        (void)dialog;
        engine::Button& yes =
            UIBuilder::TextButton("Yes", root.GetTransform(), RectDef::At({-200.0f, 0.0f}, {100.0f, 100.0f}),
                                  engine::Color::White(), "", 10.0f);
        engine::Button& no =
            UIBuilder::TextButton("No", root.GetTransform(), RectDef::At({200.0f, 0.0f}, {100.0f, 100.0f}),
                                  engine::Color::White(), "", 10.0f);
        engine::Button& call =
            UIBuilder::TextButton("Call", root.GetTransform(), RectDef::At({0.0f, 200.0f}, {100.0f, 100.0f}),
                                  engine::Color::White(), "", 10.0f);
        auto yesModule = std::make_shared<DialogHelper::ButtonModule>();
        yesModule->button = yes;
        yesModule->result = DialogResult::Play;
        auto noModule = std::make_shared<DialogHelper::ButtonModule>();
        noModule->button = no;
        noModule->result = DialogResult::Back;
        noModule->animation = Orvane::ButtonAnimation::ZoomOut;
        auto callModule = std::make_shared<DialogHelper::CallbackButtonModule>();
        callModule->button = call;
        callModule->callback = [&sound] { sound = !sound; };
        auto& helper = root.AddComponent<DialogHelper>();
        helper.SetDialogName("test_dialog");
        // The null entry checks that the helper passes over an empty slot and still sets up the
        // modules after it.
        helper.SetModules({nullptr, yesModule, noModule, callModule});
    });
    Orvane::DialogManager local(canvases, Orvane::ScriptableDialogManagerConfigImpl({"Test/Companion"}));
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<BaseDialog>(local);
    auto* yes = engine::UISystem::RaycastAt(*engine::UISystem::FindObjectCenter("Yes"));
    ASSERT_NE(yes, nullptr);
    // The button was built without an animation and its module names none, so both the transition
    // and the controller were put there by the helper when the dialog was created.
    EXPECT_EQ(yes->GetComponent<engine::Button>()->GetTransition(), engine::Button::Transition::Animation);
    EXPECT_NE(yes->GetComponent<engine::Animator>()->Controller(), nullptr);

    auto call = *engine::UISystem::FindObjectCenter("Call");
    Tap(call);
    EXPECT_TRUE(sound);  // not shown yet
    (void)dialog.Show();
    // No frame is needed after Show, as this dialog has no transition to wait for. Two taps have
    // now been made but only this one counts: true becomes false once, whereas two flips would
    // have ended at true.
    Tap(call);
    EXPECT_FALSE(sound);

    // The task is taken before the presses so that it is already waiting when the first one
    // arrives.
    engine::Task<DialogResult> result = Orvane::DialogExtensions::GetResult<DialogResult>(dialog);
    Tap(*engine::UISystem::FindObjectCenter("No"));
    // No frame runs between the two presses, so the dialog must drop the second one at once. The
    // result stays Back, from the No button, and is not replaced by Play.
    Tap(*engine::UISystem::FindObjectCenter("Yes"));
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), DialogResult::Back);
}

// A platform service with only the vibration switch.
class SwitchOnlyPlatform final : public Orvane::IPlatformManager {
public:
    [[nodiscard]] bool IsVibrationEnabled() const override { return vibration; }
    void SetVibrationEnabled(bool enabled) override { vibration = enabled; }
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    [[nodiscard]] std::string GetVersionName() override { return ""; }
    [[nodiscard]] std::string GetVersionCode() override { return ""; }
    [[nodiscard]] std::optional<std::string> GetAdvertisingId() override { return std::nullopt; }
    void Vibrate(float, int) override {}

    // Public so that the test can read the switch directly, without going through the interface.
    bool vibration = true;
};

// The sound, music and vibration toggles: each press while shown announces its button before the
// switch flips, flips it and shows it with whichever of its two layers exist; presses before
// the show do nothing; a change made elsewhere shows only after the next own press.
TEST_F(DialogManagerTest, CompanionSwitchesSoundMusicAndVibrationAndShowsThemWithTheirLayers) {
    auto audio = std::make_shared<Orvane::NullAudioManager>();  // sound and music off
    auto platform = std::make_shared<SwitchOnlyPlatform>();     // vibration on
    auto& locator = Orvane::ServiceLocator::Instance();
    // Both services must be in the locator before the dialog is created, because the switches read
    // their state at creation to choose which layers to show.
    locator.Provide(Orvane::Type::Of<Orvane::IAudioManager>(), std::shared_ptr<Orvane::IAudioManager>(audio));
    locator.Provide(Orvane::Type::Of<Orvane::IPlatformManager>(), std::shared_ptr<Orvane::IPlatformManager>(platform));

    Orvane::DialogTemplates::Register<BaseDialog>("Test/Switches", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<BaseDialog>();
        // The generic parameter lets one helper fill the three module types, which share the
        // button and layer fields. It returns the module so that the calls can stand inside the
        // list given to SetModules.
        const auto toggle = [&root](auto module, const std::string& name, float x, bool onLayer, bool offLayer) {
            engine::Button& button = UIBuilder::TextButton(
                name, root.GetTransform(), RectDef::At({x, 0.0f}, {100.0f, 100.0f}), engine::Color::White(), "", 10.0f);
            module->button = button;
            // A layer that is not requested stays unset in the module, which then has to work with
            // the other one alone.
            if (onLayer) module->enabledLayer = engine::GameObject::Create(name + "On", &button.GetTransform());
            if (offLayer) module->disabledLayer = engine::GameObject::Create(name + "Off", &button.GetTransform());
            return module;
        };
        auto& helper = root.AddComponent<DialogHelper>();
        helper.SetDialogName("settings");
        // Between them the three toggles cover both layers, only the enabled one and only the
        // disabled one.
        helper.SetModules(
            {toggle(std::make_shared<DialogHelper::SoundModule>(), "Sound", -300.0f, true, true),
             toggle(std::make_shared<DialogHelper::MusicModule>(), "Music", 0.0f, true, false),
             toggle(std::make_shared<DialogHelper::VibrationModule>(), "Vibration", 300.0f, false, true)});
    });
    Orvane::DialogManager local(canvases, Orvane::ScriptableDialogManagerConfigImpl({"Test/Switches"}));
    std::vector<std::string> announced;
    // The observer is added to the fixture's manager although the dialog comes from the local one.
    // The helper's announcements go to the dialog service in the locator, not to the manager that
    // created the dialog.
    auto observer = manager->AddObserver(Orvane::DialogManagerObserver{
        [&](Orvane::IDialog<>&, const std::string& dialog, const std::string& button) {
            // The switches as they stand when the press is announced.
            announced.push_back(dialog + ":" + button + (audio->IsSoundEnabled() ? " S" : " s") +
                                (audio->IsMusicEnabled() ? "M" : "m") + (platform->vibration ? "V" : "v"));
        },
        {},
        {}});
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<BaseDialog>(local);
    engine::GameObject& root = dialog.GetGameObject();
    const auto shown = [&root](const std::string& layer) {
        // Hidden layers have to be found too, so inactive objects are included. ActiveSelf reads
        // the layer's own flag, whatever the state of its parents.
        for (const engine::Transform* transform : root.GetComponentsInChildren<engine::Transform>(true)) {
            if (transform->GetGameObject().Name() == layer) return transform->GetGameObject().ActiveSelf();
        }
        // ADD_FAILURE records the failure without leaving the function, so a value must still be
        // returned for a misspelt name.
        ADD_FAILURE() << "no layer " << layer;
        return false;
    };
    const auto layers = [&] {
        return std::vector<bool>{shown("SoundOn"), shown("SoundOff"), shown("MusicOn"), shown("VibrationOff")};
    };
    // Sound is off, so its off layer shows and its on layer does not. Music is off and has only an
    // on layer, so nothing shows. Vibration is on and has only an off layer, so nothing shows
    // there either.
    EXPECT_EQ(layers(), (std::vector<bool>{false, true, false, false})) << "the state read at creation";

    const auto press = [](const std::string& name) { Tap(*engine::UISystem::FindObjectCenter(name)); };
    press("Sound");
    EXPECT_FALSE(audio->IsSoundEnabled()) << "not shown yet";
    EXPECT_TRUE(announced.empty());

    (void)dialog.Show();
    press("Sound");
    press("Music");
    press("Vibration");
    EXPECT_TRUE(audio->IsSoundEnabled());
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_FALSE(platform->vibration);
    // Capitals mean on. Sound is announced as smV and only then turned on, so music sees SmV;
    // music then turns on, so vibration sees SMV, its own switch still on until after the
    // announcement.
    EXPECT_EQ(announced,
              (std::vector<std::string>{"settings:sound smV", "settings:music SmV", "settings:vibration SMV"}));
    // Sound now shows its on layer in place of the off one, music shows its on layer, and
    // vibration, just turned off, shows its off layer.
    EXPECT_EQ(layers(), (std::vector<bool>{true, false, true, true}));

    audio->SetIsSoundEnabled(false);
    EXPECT_EQ(layers()[0], true) << "a change made elsewhere is not reflected";
    // The press flips the value held by the service, not the one on display. Sound is really off
    // while its on layer still shows, so the press turns it on and the layers end up looking the
    // same.
    press("Sound");
    EXPECT_TRUE(audio->IsSoundEnabled());
    EXPECT_EQ(layers(), (std::vector<bool>{true, false, true, true}));

    // The fixture's TearDown withdraws only the dialog service, so these two are removed here to
    // keep them from reaching later tests.
    locator.Provide(Orvane::Type::Of<Orvane::IAudioManager>(), nullptr);
    locator.Provide(Orvane::Type::Of<Orvane::IPlatformManager>(), nullptr);
}

}  // namespace
