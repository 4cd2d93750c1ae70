// Fuzz target: one text as an input script, parsed and played through to its last step.

#include <cstdint>
#include <limits>
#include <string>

#include "game/InputScript.h"
#include "platform/input/Keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto script = App::InputScript::Parse(text, "fuzz.txt", &error);
    if (script) {
        script->Apply(std::numeric_limits<float>::infinity());
        if (!script->Finished()) __builtin_trap();
    }
    engine::Keyboard::Reset();
    return 0;
}
