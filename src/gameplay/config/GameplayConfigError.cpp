/*
 * Turns the collected configuration problems into one readable text and carries them in an
 * exception.
 */
#include "gameplay/config/GameplayConfigError.h"

namespace App {
namespace {

std::string Describe(const std::vector<ConfigProblem>& problems) {
    std::string text = "The gameplay configuration has " + std::to_string(problems.size()) +
                       (problems.size() == 1 ? " problem:" : " problems:");
    for (const auto& problem : problems) {
        text += "\n" + problem.ToString();
    }
    return text;
}

}  // namespace

std::string ConfigProblem::ToString() const {
    if (field.empty()) {
        return file + ": " + message;
    }
    return file + ": " + field + ": " + message;
}

// The base class is initialised before the member, so Describe() reads the list before it is moved
// away; the two must keep that order.
GameplayConfigError::GameplayConfigError(std::vector<ConfigProblem> problems)
    : std::runtime_error(Describe(problems)), _problems(std::move(problems)) {}

}  // namespace App
