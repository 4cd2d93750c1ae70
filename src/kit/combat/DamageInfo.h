#pragma once

#include <string>
#include <utility>

namespace Orvane {

// One hit: who dealt it (an id), whether it was critical, how much and for how long (seconds;
// 0 for an instant hit).
class DamageInfo {
public:
    DamageInfo(std::string id, bool isCritical, float amount, float duration)
        : _id(std::move(id)), _isCritical(isCritical), _amount(amount), _duration(duration) {}

    [[nodiscard]] const std::string& Id() const noexcept { return _id; }
    [[nodiscard]] bool IsCritical() const noexcept { return _isCritical; }
    [[nodiscard]] float Amount() const noexcept { return _amount; }
    [[nodiscard]] float Duration() const noexcept { return _duration; }

    friend bool operator==(const DamageInfo&, const DamageInfo&) = default;

private:
    std::string _id;
    bool _isCritical;
    float _amount;
    float _duration;
};

}  // namespace Orvane
