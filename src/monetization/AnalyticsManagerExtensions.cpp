#include "monetization/AnalyticsManagerExtensions.h"

#include "core/observers/ObserverHandle.h"

namespace Orvane::AnalyticsManagerExtensions {

void TrackDialog(const std::shared_ptr<IAnalyticsManager>& manager, IDialog<>& dialog, std::string screenName) {
    const std::weak_ptr<IAnalyticsManager> weak = manager;
    // The record owns its handle: the registration lasts until did-hide disposes it, or until
    // the dialog's registry goes.
    auto handle = std::make_shared<ObserverHandle>();
    auto pushed = std::make_shared<bool>(false);
    DialogObserver observer;
    observer.OnWillShow = [weak, pushed, screenName = std::move(screenName)] {
        if (*pushed) return;
        if (auto analytics = weak.lock()) {
            analytics->PushScreen(screenName);
            *pushed = true;
        }
    };
    observer.OnDidHide = [weak, pushed, handle] {
        if (*pushed) {
            if (auto analytics = weak.lock()) analytics->PopScreen();
        }
        handle->Dispose();
    };
    handle->AddObserver(dialog, std::move(observer));
}

}  // namespace Orvane::AnalyticsManagerExtensions
