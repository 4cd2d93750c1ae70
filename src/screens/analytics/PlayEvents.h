/*
 * Describes the milestones of a level to analytics as one event, "track_play", whose parameters
 * are gathered through ListMarkedMembers. The base class writes the "result" parameter from the
 * virtual Result(), and each concrete class supplies that word. Classes with more to tell call the
 * parent's version first and then append, so "result" comes ahead of their own parameters.
 */
#pragma once

#include <string>
#include <vector>

#include "monetization/IAnalyticsEvent.h"

namespace App {

// "track_play": a milestone of a level, told apart by its "result".
class PlayEvent : public Orvane::IAnalyticsEvent {
public:
    // Final, so a subclass can differ in its result and parameters but not in the event's name.
    [[nodiscard]] std::string Name() const final { return "track_play"; }
    [[nodiscard]] virtual std::string Result() const = 0;
    void ListMarkedMembers(std::vector<Orvane::AnalyticsMember>& members) const override {
        members.push_back({Orvane::AnalyticsParameterAttribute("result"), "Result", Result()});
    }
};

class PlayStartEvent final : public PlayEvent {
public:
    [[nodiscard]] std::string Result() const override { return "start"; }
};

class PlayDieEvent final : public PlayEvent {
public:
    [[nodiscard]] std::string Result() const override { return "die"; }
    // This override replaces the parent's list, so without the call to it "result" would be
    // missing. With Reason "killed" it lists result "die", then reason "killed".
    void ListMarkedMembers(std::vector<Orvane::AnalyticsMember>& members) const override {
        PlayEvent::ListMarkedMembers(members);
        members.push_back({Orvane::AnalyticsParameterAttribute("reason"), "Reason", Reason});
    }

    std::string Reason;  // "killed" or "time_out"
};

class PlayReviveEvent final : public PlayEvent {
public:
    [[nodiscard]] std::string Result() const override { return "revive"; }
};

// The events that end a level's play carry how long it was played.
class PlayEndEvent : public PlayEvent {
public:
    // Subclasses need only supply Result(): a PlayFailEvent with Duration 42.5 lists result
    // "fail", then duration 42.5.
    void ListMarkedMembers(std::vector<Orvane::AnalyticsMember>& members) const override {
        PlayEvent::ListMarkedMembers(members);
        members.push_back({Orvane::AnalyticsParameterAttribute("duration"), "Duration", Duration});
    }

    float Duration = 0.0f;  // seconds of unpaused play in the level
};

class PlayQuitEvent final : public PlayEndEvent {
public:
    [[nodiscard]] std::string Result() const override { return "quit"; }
};

class PlayFailEvent final : public PlayEndEvent {
public:
    [[nodiscard]] std::string Result() const override { return "fail"; }
};

class PlayCompleteEvent final : public PlayEndEvent {
public:
    [[nodiscard]] std::string Result() const override { return "complete"; }
};

}  // namespace App
