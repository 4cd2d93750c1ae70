#pragma once

#include <string>
#include <string_view>

namespace Orvane {

// Where the decoder of a stored record reports the members it could not use (and so left at their
// defaults). While a data store reads a record, the store names the record by its key, logs the
// problems and keeps the text aside, so what the player had is never overwritten unseen. Outside
// such a read (a record decoded by hand) the problems are logged under the decoder's own name.
class RecordDamage {
public:
    // problems: one sentence without the record's name, e.g. "lacks \"volume\"".
    static void Report(std::string_view decoderName, std::string_view problems);

    // Collects the reports of the decoding that runs while it lives; the data store holds one
    // around each decode. Scopes nest: a record decoded inside another's decoding reports to the
    // innermost one.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // The problems reported so far, joined with "; "; empty when the record was clean.
        [[nodiscard]] std::string_view Problems() const { return _problems; }

    private:
        friend class RecordDamage;
        Scope* _outer;
        std::string _problems;
    };
};

}  // namespace Orvane
