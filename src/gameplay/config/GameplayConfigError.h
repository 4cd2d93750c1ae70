#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace App {

// One fault found in the gameplay configuration: the file, the member within it (a path such as
// "monsters[1].count"; empty for the file as a whole) and what is wrong.
struct ConfigProblem {
    std::string file;
    std::string field;
    std::string message;

    // "<file>: <field>: <message>", or "<file>: <message>" without a field.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const ConfigProblem&, const ConfigProblem&) = default;
};

// The gameplay configuration could not be loaded. what() lists every problem, one a line.
class GameplayConfigError : public std::runtime_error {
public:
    explicit GameplayConfigError(std::vector<ConfigProblem> problems);

    [[nodiscard]] const std::vector<ConfigProblem>& Problems() const noexcept { return _problems; }

private:
    std::vector<ConfigProblem> _problems;
};

}  // namespace App
