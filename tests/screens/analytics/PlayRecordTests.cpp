/*
 * Checks the event name and the parameters that each analytics record reports. A table pairs a
 * factory with the expected text, and one helper flattens whatever the factory builds into a
 * single string. A wrong event name, key, value or value kind therefore shows up as a plain string
 * difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "monetization/AnalyticsManagerExtensions.h"
#include "platform/core/Format.h"
#include "screens/analytics/ClickEvent.h"
#include "screens/analytics/PlayEvents.h"

namespace {

// The records through the same LogEvent the screens use: one row per record, its event and
// parameters with their kinds.
std::string Logged(const Orvane::IAnalyticsEvent& record) {
    std::vector<Orvane::AnalyticsMember> members;
    record.ListMarkedMembers(members);
    Orvane::AnalyticsParameters parameters;
    // The key comes from the marking attribute and not from the C++ field, so Reason is logged as
    // reason. The name is dereferenced without a check, so a marked member here must carry one.
    for (auto& member : members) parameters.Set(std::string(*member.attribute.Name()), member.value);
    std::string text = record.Name() + " {";
    for (const auto& [key, value] : parameters) {
        text += " " + key + "=";
        // Strings are quoted and floats end in f, so 3.0f reads 3f and cannot pass for the string
        // '3'. Other kinds print a question mark, which no expected row contains.
        if (const auto* s = std::get_if<std::string>(&value))
            text += "'" + *s + "'";
        else if (const auto* f = std::get_if<float>(&value))
            text += engine::Format("{0}f", *f);
        else
            text += "?";
    }
    return text + " }";
}

struct Row {
    // Builds the record when the row runs, which lets a row fill in fields first.
    std::function<std::unique_ptr<Orvane::IAnalyticsEvent>()> make;
    std::string expected;
};

TEST(PlayRecords, EachRecordNamesItsEventAndMarksItsParameters) {
    const Row rows[] = {
        {[] { return std::make_unique<App::ClickEvent>("pause"); }, "track_click { button='pause' }"},
        {[] { return std::make_unique<App::PlayStartEvent>(); }, "track_play { result='start' }"},
        {[] {
             auto e = std::make_unique<App::PlayDieEvent>();
             e->Reason = "time_out";
             return e;
         },
         "track_play { result='die' reason='time_out' }"},
        {[] { return std::make_unique<App::PlayReviveEvent>(); }, "track_play { result='revive' }"},
        {[] {
             auto e = std::make_unique<App::PlayQuitEvent>();
             e->Duration = 12.5f;
             return e;
         },
         "track_play { result='quit' duration=12.5f }"},
        {[] {
             auto e = std::make_unique<App::PlayFailEvent>();
             e->Duration = 3.0f;
             return e;
         },
         "track_play { result='fail' duration=3f }"},
        {[] {
             auto e = std::make_unique<App::PlayCompleteEvent>();
             e->Duration = 61.25f;
             return e;
         },
         "track_play { result='complete' duration=61.25f }"},
    };
    for (const Row& row : rows) EXPECT_EQ(Logged(*row.make()), row.expected);
}

}  // namespace
