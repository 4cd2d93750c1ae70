#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/InjectTable.h"
#include "platform/scene/Component.h"

namespace Orvane {

class IAnalyticsManager;
class IConsoleManager;
class IPlatformManager;

namespace Internal {

// The hidden opener of the debug console: bound to a button, it opens the console after three
// presses within three seconds, only on a device whose advertising id is on the list (or inside
// the editor, which this build never is). Opening switches analytics off for the rest of the run.
class ConsoleManagerView final : public engine::Component {
public:
    static constexpr int ClickCount = 3;

    static void DeclareInjections(InjectTable<ConsoleManagerView>& table);

    // The advertising ids of the developers' devices, shared by every opener: a setting of the
    // build that tests may replace.
    [[nodiscard]] static std::vector<std::string>& WhitelistedIds();
    static void ResetWhitelistedIds();
    // Whether the game runs inside the engine's editor (the check then passes on any device).
    static inline bool IsEditor = false;

    // The dialog template copied on opening; ConsoleDialog's by default.
    void SetDialogTemplate(std::string path) { _dialogTemplate = std::move(path); }

    // Bound to the opener's button.
    void OnPressed();

    [[nodiscard]] std::size_t PressCount() const noexcept { return _clickTimestamps.size(); }

protected:
    void Awake() override;

private:
    [[nodiscard]] bool IsWhitelisted() const;
    void Open();

    std::string _dialogTemplate;
    std::shared_ptr<IAnalyticsManager> _analyticsManager;
    std::shared_ptr<IConsoleManager> _consoleManager;
    std::shared_ptr<IPlatformManager> _platformManager;
    std::vector<float> _clickTimestamps;
    std::optional<std::string> _currentId;
};

}  // namespace Internal
}  // namespace Orvane
