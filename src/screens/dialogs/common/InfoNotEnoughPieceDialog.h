#pragma once

#include <memory>

#include "core/services/InjectTable.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/Dialog.h"

namespace engine {
class RectTransform;
}

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
class ISceneManager;
}  // namespace Orvane

namespace App {

// A notice that upgrade pieces are missing; it hands back no result.
class InfoNotEnoughPieceDialog final : public Orvane::Dialog<> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Dialogs/InfoNotEnoughPieceDialog";

    void OnCloseButtonPressed();  // "close": hides
    // "stage": logged, counted and clicked, also while the dialog is not active; nothing more.
    void OnPlayButtonPressed();

    void SetDialogLayer(engine::RectTransform& layer);

    static void DeclareInjections(Orvane::InjectTable<InfoNotEnoughPieceDialog>& table);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _dialogLayer;
    std::shared_ptr<Orvane::IAnalyticsManager> _analyticsManager;
    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<Orvane::IDialogManager> _dialogManager;
    std::shared_ptr<Orvane::ILogManager> _logManager;
    std::shared_ptr<Orvane::ISceneManager> _sceneLoader;
};

}  // namespace App
