#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/IAnalyticsEvent.h"
#include "monetization/IAnalyticsManager.h"
#include "presentation/dialogs/IDialog.h"

namespace Orvane::AnalyticsManagerExtensions {

// Logs an event without parameters of its own.
inline void LogEvent(IAnalyticsManager& manager, std::string_view name) {
    manager.LogEvent(name, AnalyticsParameters());
}

// Logs a record's event: one parameter per marked member, in member order, named by the mark or
// else by the member; a later member with the same name replaces the earlier value.
inline void LogEvent(IAnalyticsManager& manager, const IAnalyticsEvent& analyticsEvent) {
    std::vector<AnalyticsMember> members;
    analyticsEvent.ListMarkedMembers(members);
    AnalyticsParameters parameters;
    for (auto& member : members) {
        const std::string_view key = member.attribute.Name().value_or(member.memberName);
        parameters.Set(std::string(key), std::move(member.value));
    }
    manager.LogEvent(analyticsEvent.Name(), parameters);
}

// Tracks the dialog as a screen: screenName is pushed at its next will-show and popped at the
// did-hide after it (also when the dialog is destroyed before it hid); only that first show is
// tracked. A dialog that never showed pops nothing. The manager is held weakly.
void TrackDialog(const std::shared_ptr<IAnalyticsManager>& manager, IDialog<>& dialog, std::string screenName);

}  // namespace Orvane::AnalyticsManagerExtensions
