#pragma once

#include <memory>
#include <string>

#include "platform/core/Task.h"

namespace Orvane {
class IAdsManager;
class IDialogManager;
}  // namespace Orvane

namespace App {

// What a rewarded-ad request waits for when the ad was not watched: the notice with the ad's
// message shown, or the notice closed (however it closes, with or without a result).
enum class NoticeWait { Shown, Closed };

// Requests a rewarded ad and answers true only when it was watched to its end (Completed). Any
// other outcome shows the ad's message in an info dialog and answers false once the notice is
// shown or closed, as asked. Missing services count as an ad not watched, with no notice.
engine::Task<bool> WatchRewardedAd(std::shared_ptr<Orvane::IAdsManager> adsManager,
                                   std::shared_ptr<Orvane::IDialogManager> dialogManager, NoticeWait wait);

// Shows a notice with the text and completes once it is shown or closed, as asked.
engine::Task<> ShowNotice(std::shared_ptr<Orvane::IDialogManager> dialogManager, std::string content, NoticeWait wait);

}  // namespace App
