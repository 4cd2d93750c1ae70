#pragma once

// The events of the ads mediation SDK stand-in: one group per ad format, each a set of
// subscribable events. The SDK raises them on the main thread through the frame loop, never
// within the call that caused them; tests may raise them directly to play an SDK's answer.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What the SDK tells about one ad.
struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0.0;
    // "publisher_defined", "exact", "estimated", or "undefined"/empty when the revenue is unknown.
    std::string RevenuePrecision;
};

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
};

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

// A list of handlers with ids. A handler removed while the event is raised is not called by that
// raise; one added then is first called by the next. Whoever adds a handler removes it before
// what it captures is gone.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    int Add(Handler handler) {
        const int id = _nextId++;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    // An unknown id does nothing.
    void Remove(int id) {
        std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
    }
    void Raise(const Args&... args) const {
        const std::vector<Entry> handlers = _handlers;
        for (const auto& entry : handlers) {
            if (Contains(entry.id)) {
                entry.handler(args...);
            }
        }
    }
    [[nodiscard]] std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    struct Entry {
        int id = 0;
        Handler handler;
    };

    [[nodiscard]] bool Contains(int id) const {
        return std::any_of(_handlers.begin(), _handlers.end(), [id](const Entry& entry) { return entry.id == id; });
    }

    std::vector<Entry> _handlers;
    int _nextId = 1;
};

// The events of one ad format. View ads (Banner, MRec) raise only loaded, load-failed and
// revenue-paid; only the rewarded formats raise the reward.
struct MaxAdEventGroup {
    SdkEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
    SdkEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
    SdkEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
    SdkEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;

    void Clear() {
        OnAdLoadedEvent.Clear();
        OnAdLoadFailedEvent.Clear();
        OnAdDisplayedEvent.Clear();
        OnAdDisplayFailedEvent.Clear();
        OnAdHiddenEvent.Clear();
        OnAdReceivedRewardEvent.Clear();
        OnAdRevenuePaidEvent.Clear();
    }
};

}  // namespace engine
