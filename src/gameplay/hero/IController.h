#pragma once

namespace App {

class ICharacterManager;

// Turns the input into the hero's requested direction and actions, once per fixed step.
class IController {
public:
    virtual ~IController() = default;

    [[nodiscard]] virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual void Process(ICharacterManager& character, float delta) = 0;
};

}  // namespace App
