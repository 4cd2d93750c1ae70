#include "core/data/RecordDamage.h"

#include "platform/core/Console.h"

namespace Orvane {
namespace {

// Records are read on the main thread only; the innermost scope of the read under way.
RecordDamage::Scope* current = nullptr;

}  // namespace

RecordDamage::Scope::Scope() : _outer(current) { current = this; }

RecordDamage::Scope::~Scope() { current = _outer; }

void RecordDamage::Report(std::string_view decoderName, std::string_view problems) {
    if (problems.empty()) return;
    if (current != nullptr) {
        if (!current->_problems.empty()) current->_problems += "; ";
        current->_problems += problems;
        return;
    }
    engine::Console::Error("Stored record " + std::string(decoderName) + " " + std::string(problems) +
                           "; using the defaults for those");
}

}  // namespace Orvane
