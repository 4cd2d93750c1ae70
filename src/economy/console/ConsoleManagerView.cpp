/*
 * Watches presses on a hidden button and opens the console dialog when they come quickly enough on
 * a permitted device. Awake reads the device's advertising id once; OnPressed keeps a sliding
 * window of press times and, when the window and the id both pass, turns analytics off and calls
 * Open. Open copies the dialog template under the nearest canvas and shows it. The id list and the
 * editor flag are static, so a change affects every opener.
 */
#include "economy/console/ConsoleManagerView.h"

#include <algorithm>

#include "core/device/IPlatformManager.h"
#include "core/services/ServiceLocator.h"
#include "economy/console/ConsoleDialog.h"
#include "economy/console/IConsoleManager.h"
#include "monetization/IAnalyticsManager.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"

namespace Orvane::Internal {
namespace {

std::vector<std::string> DefaultWhitelist() {
    return {"6d1f9a3e-2b7c-4e51-9a0d-3c8f2e7b1a45", "b84c0e27-95d3-4f1a-8e6b-0a7d9c2f3e18",
            "0f3a7c92-4d6e-41b8-b5a9-e27c1d8f6b30"};
}

}  // namespace

void ConsoleManagerView::DeclareInjections(InjectTable<ConsoleManagerView>& table) {
    table.Field(&ConsoleManagerView::_analyticsManager, "")
        .Field(&ConsoleManagerView::_consoleManager, "")
        .Field(&ConsoleManagerView::_platformManager, "");
}

std::vector<std::string>& ConsoleManagerView::WhitelistedIds() {
    static std::vector<std::string> ids = DefaultWhitelist();
    return ids;
}

void ConsoleManagerView::ResetWhitelistedIds() {
    // Assigns into the shared list, so references handed out earlier see the defaults too.
    WhitelistedIds() = DefaultWhitelist();
    IsEditor = false;
}

void ConsoleManagerView::Awake() {
    if (_dialogTemplate.empty()) _dialogTemplate = ConsoleDialog::TemplatePath;
    ServiceLocator::Instance().ResolveInjection(*this, "");
    // Without a platform manager the id stays empty, and only the editor flag can then let a press
    // through.
    if (_platformManager) _currentId = _platformManager->GetAdvertisingId();
}

void ConsoleManagerView::OnPressed() {
    _clickTimestamps.push_back(engine::Time::TimeSinceStart());
    // Dropping the oldest time keeps the last three presses, so a slow start does not spoil a
    // later quick run.
    if (static_cast<int>(_clickTimestamps.size()) > ClickCount) _clickTimestamps.erase(_clickTimestamps.begin());
    // Presses at 1.0, 3.5 and 4.2 span 3.2 seconds and fail; a fourth at 5.0 drops the first,
    // spans 1.5 and passes. Exactly 3.0 is too slow.
    const bool quick = _clickTimestamps.back() - _clickTimestamps.front() < 3.0f;
    if (!quick || static_cast<int>(_clickTimestamps.size()) != ClickCount || !IsWhitelisted()) return;
    // Emptied so that the next opening takes three new presses, not just one more.
    _clickTimestamps.clear();
    if (_analyticsManager) _analyticsManager->DisableAnalytics();
    Open();
}

bool ConsoleManagerView::IsWhitelisted() const {
    if (IsEditor) return true;
    if (!_currentId) return false;
    const auto& ids = WhitelistedIds();
    return std::find(ids.begin(), ids.end(), *_currentId) != ids.end();
}

void ConsoleManagerView::Open() {
    engine::Transform* canvas = nullptr;
    // The walk starts at this object and stops at the first canvas, so the dialog lands in the
    // canvas the button belongs to.
    for (engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<engine::Canvas>() != nullptr) {
            canvas = t;
            break;
        }
    }
    if (canvas == nullptr) {
        engine::Console::Error("The console opener sits under no canvas");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(_dialogTemplate, canvas);
    // The template path can be replaced, so the copy may lack a ConsoleDialog; it then stays in
    // the scene without Show being called.
    if (auto* dialog = copy.GetComponent<ConsoleDialog>()) {
        engine::Forget(dialog->Show(), "Console dialog");
    }
}

}  // namespace Orvane::Internal
