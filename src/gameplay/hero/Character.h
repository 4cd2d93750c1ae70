#pragma once

#include "gameplay/hero/BaseCharacter.h"

namespace App {

// The hero tank the hero manager creates.
class Character : public BaseCharacter {
    ORVANE_ENTITY(Character, BaseCharacter)

protected:
    void OnBegin() override {}
    void OnEnd() override {}
    void OnUpdate(float) override {}
};

}  // namespace App
