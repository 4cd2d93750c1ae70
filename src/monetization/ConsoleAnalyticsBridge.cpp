/*
 * Formats each analytics call as a single line of text and writes it to the console at information
 * level, keeping no state between calls.
 */
#include "monetization/ConsoleAnalyticsBridge.h"

#include "platform/core/Console.h"
#include "platform/core/Format.h"

namespace Orvane::Internal {
namespace {

// The value's default text form, as the system's own texts print it.
std::string TextOf(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return engine::Format("{0}", v); }, value);
}

}  // namespace

void ConsoleAnalyticsBridge::LogScreen(const std::optional<std::string>& name) {
    // An absent name prints as "screen=" with nothing after it, the same line an empty name gives.
    engine::Console::Info("screen=" + name.value_or(""));
}

void ConsoleAnalyticsBridge::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    std::string line = "[" + std::string(name) + "]";
    for (const auto& [key, value] : parameters) {
        // The space goes before each parameter, so an event without parameters is just "[name]"
        // with no trailing blank.
        line += ' ';
        line += engine::Format("[{0}={1}]", key, TextOf(value));
    }
    engine::Console::Info(line);
}

// The mediation network, currency code, ad unit and extra parameters are left out of the line.
void ConsoleAnalyticsBridge::LogAdRevenue(AdNetwork, std::string_view monetizationNetwork, double revenue,
                                          std::string_view, AdFormat format, std::string_view,
                                          const AnalyticsParameters&) {
    engine::Console::Info(
        engine::Format("[network={0}] revenue={1} format={2}", monetizationNetwork, revenue, ToString(format)));
}

}  // namespace Orvane::Internal
