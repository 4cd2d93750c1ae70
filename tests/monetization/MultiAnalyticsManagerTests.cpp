/*
 * Checks how one analytics call spreads to several managers and how record objects turn into event
 * parameters. The recording children share one journal, so its order shows which child was called
 * first and what each one was handed. Initialize tasks stay open until the test completes each
 * child's source by hand, which shows when the combined task ends. The record structs list their
 * members through ListMarkedMembers, and the extension LogEvent turns that list into the
 * parameters that the journal describes.
 */
#include <memory>
#include <string>
#include <vector>

#include "MonetizationTestSupport.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/MultiAnalyticsManager.h"
#include "monetization/NullAnalyticsManager.h"

namespace {

using namespace MonetizationTests;
using namespace Orvane;
using Strings = std::vector<std::string>;

// A child that records its calls and adds its own entry to every event.
class RecordingManager final : public IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    // The journal is held by reference and must outlive the manager; pops is the fixed answer of
    // both PopScreen and PopParameter.
    RecordingManager(std::string name, Strings& journal, bool pops)
        : _name(std::move(name)), _journal(journal), _pops(pops) {}

    engine::Task<> Initialize(float timeOut) override {
        _journal.push_back(_name + " Initialize " + engine::Format("{0}", timeOut));
        // The task stays open until the test completes start, so a child can be finished or failed
        // at a chosen moment.
        return start.GetTask();
    }
    void DisableAnalytics() override { _journal.push_back(_name + " Disable"); }
    void PushScreen(std::string screenName) override { _journal.push_back(_name + " PushScreen " + screenName); }
    bool PopScreen() override {
        _journal.push_back(_name + " PopScreen");
        return _pops;
    }
    void PushParameter(std::string key, AnalyticsValue) override {
        _journal.push_back(_name + " PushParameter " + key);
    }
    bool PopParameter(std::string_view key) override {
        _journal.push_back(_name + " PopParameter " + std::string(key));
        return _pops;
    }
    void LogEvent(std::string_view name, AnalyticsParameters& parameters) override {
        _journal.push_back(_name + " " + std::string(name) + " {" + Describe(parameters) + "}");
        // Added only after the line is recorded, so the mark is absent from this child's line,
        // while the next child given the same parameters shows it: b records from_a=1.
        parameters.TryAdd("from_" + _name, 1);
    }
    void LogAdRevenue(AdNetwork, std::string_view network, double, std::string_view, AdFormat,
                      std::string_view) override {
        _journal.push_back(_name + " revenue " + std::string(network));
    }

    engine::TaskCompletionSource<> start;

private:
    std::string _name;
    Strings& _journal;
    bool _pops;
};

class FanOut : public MonetizationTest {};

TEST_F(FanOut, EveryCallReachesEveryChildInOrder) {
    Strings journal;
    auto first = std::make_shared<RecordingManager>("a", journal, true);
    auto second = std::make_shared<RecordingManager>("b", journal, false);
    MultiAnalyticsManager multi({first, second});

    auto init = multi.Initialize(2.0f);
    multi.DisableAnalytics();
    multi.PushScreen("menu_scene");
    multi.PushParameter("level", 1);
    // A true answer from a does not cut the round short: the journal below still expects b
    // PopScreen, whose own answer is false.
    EXPECT_TRUE(multi.PopScreen()) << "the first child answered true";
    EXPECT_TRUE(multi.PopParameter("level"));
    multi.LogEvent("click", {{"button", "play"}});
    multi.LogAdRevenue(AdNetwork::AppLovin, "Pangle", 1.0, "USD", AdFormat::Banner, "unit");
    EXPECT_EQ(journal,
              (Strings{"a Initialize 2", "b Initialize 2", "a Disable", "b Disable", "a PushScreen menu_scene",
                       "b PushScreen menu_scene", "a PushParameter level", "b PushParameter level", "a PopScreen",
                       "b PopScreen", "a PopParameter level", "b PopParameter level", "a click {button='play'}",
                       "b click {button='play' from_a=1}", "a revenue Pangle", "b revenue Pangle"}));

    EXPECT_FALSE(init.IsCompleted());
    first->start.SetResult();
    EXPECT_FALSE(init.IsCompleted()) << "waits for every child";
    second->start.SetResult();
    EXPECT_TRUE(init.IsCompleted() && !init.IsFaulted());
}

TEST_F(FanOut, FailsWhenOneChildFailsAndAnswersFalseWhenNoChildPops) {
    Strings journal;
    auto first = std::make_shared<RecordingManager>("a", journal, false);
    auto second = std::make_shared<RecordingManager>("b", journal, false);
    MultiAnalyticsManager multi({first, second});
    auto init = multi.Initialize(1.0f);
    // The first child's task is left open here, so the combined task has to fail at once and not
    // wait for the remaining child.
    second->start.SetException(std::make_exception_ptr(std::runtime_error("child failed")));
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_FALSE(multi.PopScreen());
    EXPECT_FALSE(multi.PopParameter("x"));
}

TEST_F(FanOut, NullManagerDoesNothing) {
    NullAnalyticsManager null;
    EXPECT_TRUE(null.Initialize(1.0f).IsCompleted());
    EXPECT_FALSE(null.PopScreen());
    EXPECT_FALSE(null.PopParameter("level"));
    AnalyticsParameters parameters;
    null.PushParameter("level", 1);
    // The pushed level is not merged into the event either, so the parameters stay empty.
    null.LogEvent("event", parameters);
    EXPECT_TRUE(parameters.Empty());
}

// Records with marked members, as the game's event records declare them.
struct ClickRecord final : IAnalyticsEvent {
    std::string Button = "play";
    std::string Screen = "menu";
    // Not listed in ListMarkedMembers, so it must be absent from the logged event.
    int Unmarked = 9;
    [[nodiscard]] std::string Name() const override { return "track_click"; }
    void ListMarkedMembers(std::vector<AnalyticsMember>& members) const override {
        members.push_back({AnalyticsParameterAttribute("button"), "Button", Button});
        // Without a name in the attribute, the member name Screen becomes the parameter key.
        members.push_back({AnalyticsParameterAttribute(), "Screen", Screen});
        // Repeats the key button: the later value replaces play, yet the key keeps its first
        // place, giving button='later' Screen='menu'.
        members.push_back({AnalyticsParameterAttribute("button"), "Other", std::string("later")});
    }
};

struct ResultBase : IAnalyticsEvent {
    [[nodiscard]] virtual std::string Result() const = 0;
    [[nodiscard]] std::string Name() const override { return "track_play"; }
    void ListMarkedMembers(std::vector<AnalyticsMember>& members) const override {
        // Result is virtual, so the derived record supplies the value although the base does the
        // listing.
        members.push_back({AnalyticsParameterAttribute("result"), "Result", Result()});
    }
};

struct WinRecord final : ResultBase {
    std::int32_t Level = 7;
    [[nodiscard]] std::string Result() const override { return "win"; }
    void ListMarkedMembers(std::vector<AnalyticsMember>& members) const override {
        // The override replaces the base listing, so without this call result would be lost;
        // calling it first puts result ahead of Level.
        ResultBase::ListMarkedMembers(members);
        members.push_back({AnalyticsParameterAttribute(), "Level", Level});
    }
};

TEST_F(FanOut, RecordEventsNameTheirParametersByMarkOrMember) {
    Strings journal;
    RecordingManager manager("m", journal, false);
    AnalyticsManagerExtensions::LogEvent(manager, ClickRecord());
    AnalyticsManagerExtensions::LogEvent(manager, WinRecord());
    AnalyticsManagerExtensions::LogEvent(manager, "bare");
    EXPECT_EQ(journal, (Strings{"m track_click {button='later' Screen='menu'}", "m track_play {result='win' Level=7}",
                                "m bare {}"}));
}

}  // namespace
