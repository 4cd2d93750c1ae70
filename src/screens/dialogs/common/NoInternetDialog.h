/*
 * Declares a dialog that ends with one of two answers, NoInternetResult::Return or PlayOffline.
 * Two public handlers take the button presses, while the window layer comes in through
 * SetDialogLayer and the three managers are shared with the rest of the program.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace engine {
// Forward declarations are enough here, because the class holds these types through Ref or
// shared_ptr and takes the layer by reference.
class RectTransform;
}

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class ILogManager;
}  // namespace Orvane

namespace App {

enum class NoInternetResult : std::int32_t { Return = 0, PlayOffline = 1 };

// No connection: retry (closes only once the internet is reachable) or play offline.
class NoInternetDialog final : public Orvane::Dialog<NoInternetResult> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/NoInternetDialog";

    void OnRetryButtonPressed();    // "retry"
    void OnOfflineButtonPressed();  // "play_offline"

    void SetDialogLayer(engine::RectTransform& layer);

    static void DeclareInjections(Orvane::InjectTable<NoInternetDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _dialogLayer;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    bool _initialized = false;
};

}  // namespace App
