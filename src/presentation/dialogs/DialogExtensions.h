#pragma once

#include "core/services/Exceptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/IDialog.h"

namespace engine {
class RectTransform;
}

namespace Orvane::DialogExtensions {

// Installs the zoom transition on the dialog, replacing its factories: every show sets the
// layer's scale to initialScale on will-show and tweens it to 1 over duration seconds (OutBack);
// every hide tweens it back to initialScale (InBack). The registration ends at did-hide.
void AddZoomTransition(IDialog<>& dialog, engine::RectTransform& layer, float duration, float initialScale = 0.01f);

// Completes at the dialog's next did-hide (also when the dialog is destroyed before it hid).
// Start it while the dialog is shown; a dialog that has already hidden never completes it.
engine::Task<> Wait(IDialog<>& dialog);

// Wait, then the dialog's Result; fails with "Invalid dialog result" when the dialog hid (or
// was destroyed) without one.
template <class T>
engine::Task<T> GetResult(IDialog<T>& dialog) {
    const engine::Ref<engine::Component> owner(dialog.Owner());
    IDialog<T>* typed = &dialog;
    co_await Wait(dialog);
    if (!owner) throw Exception("Invalid dialog result");
    co_return typed->Result();
}

}  // namespace Orvane::DialogExtensions
