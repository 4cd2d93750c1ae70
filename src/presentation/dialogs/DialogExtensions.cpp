#include "presentation/dialogs/DialogExtensions.h"

#include <memory>

#include "core/observers/ObserverHandle.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Orvane::DialogExtensions {
namespace {

engine::Task<> ScaleLayer(const engine::Ref<engine::RectTransform>& layer, engine::Vector3 scale, float duration,
                          engine::Ease ease) {
    engine::RectTransform* target = layer.Get();
    if (target == nullptr) return engine::CompletedTask();
    // The tween dies with the layer's object, which also ends the wait.
    return engine::Tweens::Scale(target->GetTransform(), scale, duration).SetEase(ease).WaitForCompletion();
}

}  // namespace

void AddZoomTransition(IDialog<>& dialog, engine::RectTransform& layer, float duration, float initialScale) {
    const engine::Ref<engine::RectTransform> ref(layer);
    const engine::Vector3 initial{initialScale, initialScale, initialScale};
    dialog.SetShowTransitionFactory([ref, duration] {
        return ScaleLayer(ref, {1.0f, 1.0f, 1.0f}, duration, engine::Ease::OutBack);
    });
    dialog.SetHideTransitionFactory(
        [ref, duration, initial] { return ScaleLayer(ref, initial, duration, engine::Ease::InBack); });
    // The record owns its handle, so the registration lives as long as the dialog's registry
    // or until did-hide disposes it.
    auto handle = std::make_shared<ObserverHandle>();
    DialogObserver observer;
    observer.OnWillShow = [ref, initial] {
        if (engine::RectTransform* target = ref.Get()) target->GetTransform().SetLocalScale(initial);
    };
    observer.OnDidHide = [handle] { handle->Dispose(); };
    handle->AddObserver(dialog, std::move(observer));
}

engine::Task<> Wait(IDialog<>& dialog) {
    engine::TaskCompletionSource<> source;
    ObserverHandle handle;  // disposed when this routine ends, however it ends
    DialogObserver observer;
    observer.OnDidHide = [source]() mutable { source.TrySetResult(); };
    handle.AddObserver(dialog, std::move(observer));
    co_await source.GetTask();
}

}  // namespace Orvane::DialogExtensions
