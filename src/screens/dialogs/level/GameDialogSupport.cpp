/*
 * Coroutines that let a level dialog offer a rewarded ad and explain a failure. WatchRewardedAd
 * awaits the ad and, unless it was completed, passes the ad's message to ShowNotice before it
 * answers false.
 */
#include "screens/dialogs/level/GameDialogSupport.h"

#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "platform/scene/Ref.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/dialogs/InfoDialog.h"

namespace App {

// The manager and the text are taken by value, so the coroutine owns them while it is suspended.
engine::Task<> ShowNotice(std::shared_ptr<Orvane::IDialogManager> dialogManager, std::string content, NoticeWait wait) {
    if (!dialogManager) co_return;
    if (wait == NoticeWait::Closed) {
        co_await Orvane::DialogManagerExtensions::ShowInfoDialog(*dialogManager, std::move(content));
        co_return;
    }
    auto& notice = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*dialogManager);
    const engine::Ref<Orvane::InfoDialog> ref(notice);
    // The text is set before Show, so the notice does not appear without it.
    notice.SetContent(std::move(content));
    co_await ref->Show();
}

engine::Task<bool> WatchRewardedAd(std::shared_ptr<Orvane::IAdsManager> adsManager,
                                   std::shared_ptr<Orvane::IDialogManager> dialogManager, NoticeWait wait) {
    if (!adsManager) co_return false;
    const Orvane::AdShowResult answer = co_await Orvane::AdsManagerExtensions::ShowRewardedAd(*adsManager);
    if (answer.first == Orvane::AdResult::Completed) co_return true;
    // The caller's wait mode decides how long the false answer is held back. With no dialog
    // manager ShowNotice ends at once.
    co_await ShowNotice(std::move(dialogManager), answer.second, wait);
    co_return false;
}

}  // namespace App
