// A small mutation fuzzer for compilers without libFuzzer: it runs LLVMFuzzerTestOneInput on the
// seed files and on random mutations of them, with the command-line flags libFuzzer takes for a
// bounded run, so one CTest command serves both builds. It has no coverage feedback; its strength
// is in the mutations that matter to text loaders: deep nesting, long runs, cut and spliced files.
//
//   target [-max_total_time=SECONDS] [-runs=N] [-seed=N] [-max_len=BYTES] FILE_OR_FOLDER...

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Supplied by the fuzz target linked with this driver. Its return value is ignored here; a fault
// shows only when the process dies.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target that does not define it still links; the address is then null and main skips
// the call.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
// Present only when a sanitizer runtime is linked in. Sanitizers can end the process without
// raising a signal handled here, so main registers SaveCurrent with them too.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// The input being run, written out when the run dies so that it can be replayed.
std::string current;
constexpr const char* CrashFile = "fuzz-crash.bin";

// Runs inside a signal handler or a dying sanitizer, so it uses plain system calls and no streams
// or allocation.
void SaveCurrent() {
    const int file = ::open(CrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    std::size_t written = 0;
    // One write may take only part of the buffer, so the rest is offered again; zero or an error
    // ends the loop rather than spinning.
    while (written < current.size()) {
        const ssize_t count = ::write(file, current.data() + written, current.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    ::close(file);
    static const char note[] = "fuzz: the failing input is in fuzz-crash.bin\n";
    (void)!::write(2, note, sizeof note - 1);
}

// Saves the input, then restores the default action and raises the signal again, so the process
// still dies of it and its caller sees a crash, not a normal exit.
void OnSignal(int signal) {
    SaveCurrent();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which still counts as a seed.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pieces that steer a text loader into its corners.
const std::vector<std::string> Tokens = {
    "[",
    "]",
    "{",
    "}",
    "\"",
    ":",
    ",",
    "null",
    "true",
    "false",
    "-1",
    "0",
    "1e999",
    "-0",
    "4294967296",
    "9223372036854775808",
    "0.5",
    "\"\"",
    "\\u0000",
    std::string(1, '\0'),
    "\xff",
    "\n",
    " down",
    " up",
    "#",
    "type",
    "\"type\":",
    "\"data\":",
    "\"width\":",
    "\"height\":",
    "\"layers\":",
    "\"tilesets\":",
    "\"firstgid\":",
    "\"properties\":",
    "\"_id\":",
    "space",
    "left",
    "1.5",
    "nan",
    "inf",
};

// Draws all its choices from one generator, so the same seed and the same sequence of calls give
// the same mutants.
class Mutator {
public:
    Mutator(std::uint32_t seed, std::size_t maxLength) : _random(seed), _maxLength(maxLength) {}

    // Works on its own copy of the text, so the corpus stays unchanged and mutations do not build
    // up from one run to the next.
    std::string Mutate(std::string text, const std::vector<std::string>& corpus) {
        const int steps = 1 + Below(6);
        for (int i = 0; i < steps; ++i) {
            Step(text, corpus);
        }
        // The limit is applied only after the last step, so a cut can leave nesting open: 200,000
        // objects take 1,000,000 bytes to open, and the default limit of 1,048,576 leaves no room
        // for all 200,000 closing braces.
        if (text.size() > _maxLength) text.resize(_maxLength);
        return text;
    }

private:
    // Gives 0 to bound - 1. A bound of 0 must be caught first, because bound - 1 would wrap to the
    // largest size_t.
    std::size_t Below(std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(_random);
    }
    // May equal text.size(), which suits insert, substr and resize but is not a valid index for
    // changing a byte.
    std::size_t Position(const std::string& text) { return Below(text.size() + 1); }

    void Step(std::string& text, const std::vector<std::string>& corpus) {
        // Ten numbered cases and the default share the draw equally; a new case needs a larger
        // bound or it takes the default's place.
        switch (Below(11)) {
            case 0:  // flip a bit
                if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
                break;
            case 1:  // a random byte
                if (!text.empty()) text[Below(text.size())] = static_cast<char>(Below(256));
                break;
            case 2:  // a token
                text.insert(Position(text), Tokens[Below(Tokens.size())]);
                break;
            case 3: {  // cut a range
                const std::size_t at = Position(text);
                // Removes 0 to 64 bytes and never reaches past the end: at position 7 of 10 bytes,
                // at most 3 go.
                text.erase(at, Below(std::min<std::size_t>(text.size() - at, 64) + 1));
                break;
            }
            case 4:  // cut short
                text.resize(Position(text));
                break;
            case 5: {  // copy a range elsewhere
                const std::size_t at = Position(text);
                // The piece is a separate string, so inserting it cannot disturb its own source.
                // It has at most 127 bytes, fewer near the end.
                const std::string piece = text.substr(at, Below(128));
                text.insert(Position(text), piece);
                break;
            }
            case 6: {  // nest deep
                // Half the draws stay at 100 levels or fewer, so shallow nesting is tried as often
                // as the extreme.
                const std::size_t depth = 1 + Below(Below(2) == 0 ? 100 : 200'000);
                const bool object = Below(2) == 0;
                std::string open, close;
                for (std::size_t i = 0; i < depth; ++i) open += object ? "{\"a\":" : "[";
                close.assign(depth, object ? '}' : ']');
                const std::size_t at = Position(text);
                // The 1 in the middle makes the inserted piece well formed: depth 2 gives [[1]] or
                // {"a":{"a":1}}.
                text.insert(at, open + "1" + close);
                break;
            }
            case 7: {  // a long run of one byte or token
                const std::string& piece = Tokens[Below(Tokens.size())];
                std::string run;
                const std::size_t count = 1 + Below(Below(2) == 0 ? 64 : 100'000);
                // The length check stops long tokens early, so a run passes the limit by less than
                // one token.
                for (std::size_t i = 0; i < count && run.size() < _maxLength; ++i) run += piece;
                text.insert(Position(text), run);
                break;
            }
            case 8: {  // splice with another seed
                if (corpus.empty()) break;
                const std::string& other = corpus[Below(corpus.size())];
                // Joins a head of this text to a tail of the other; either may be empty, and the
                // other may be the same seed.
                text = text.substr(0, Position(text)) + other.substr(Below(other.size() + 1));
                break;
            }
            case 9: {  // a number changed
                // Searches forward only; with no digit after the random position, the step changes
                // nothing.
                const std::size_t at = text.find_first_of("0123456789", Position(text));
                if (at == std::string::npos) break;
                static const char* numbers[] = {"0",     "-1",     "2147483648", "99999999999999999999",
                                                "1e308", "0.0001", "65536"};
                std::size_t end = at;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
                // Replaces only the digits from at onwards. If the search began at the second
                // digit of 180, choosing 65536 gives 165536.
                text.replace(at, end - at, numbers[Below(std::size(numbers))]);
                break;
            }
            default:  // swap two bytes
                if (text.size() > 1) std::swap(text[Below(text.size())], text[Below(text.size())]);
                break;
        }
    }

    std::mt19937 _random;
    std::size_t _maxLength;
};

// Leaves value untouched unless arg starts with name. Text that is not a number reads as 0, and
// the copy supplies the terminator atoll needs.
bool Flag(std::string_view arg, std::string_view name, long long& value) {
    if (arg.rfind(name, 0) != 0) return false;
    value = std::atoll(std::string(arg.substr(name.size())).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Called before the arguments are read, since it may change them.
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    // Zero seconds means no time limit and negative runs no run limit; inputs are cut at 1 MiB by
    // default.
    long long seconds = 0, runs = -1, seed = 1, maxLength = 1 << 20;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (Flag(arg, "-max_total_time=", seconds) || Flag(arg, "-runs=", runs) || Flag(arg, "-seed=", seed) ||
            Flag(arg, "-max_len=", maxLength)) {
            continue;
        }
        if (arg.rfind("-", 0) == 0) continue;  // libFuzzer flags this driver does not use
        // With an error code, a path that does not exist is passed over instead of throwing.
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            // The visiting order is unspecified, so a seed number repeats a run only while the
            // files come in the same order.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, error)) {
                if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
            }
        } else if (std::filesystem::is_regular_file(arg, error)) {
            corpus.push_back(ReadFile(arg));
        }
    }
    // One empty seed keeps corpus.size() - 1 from wrapping below and lets insertions grow a text
    // from nothing.
    if (corpus.empty()) corpus.emplace_back();
    ::signal(SIGABRT, OnSignal);
    ::signal(SIGSEGV, OnSignal);
    ::signal(SIGFPE, OnSignal);
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(SaveCurrent);

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    Mutator mutator(static_cast<std::uint32_t>(seed), static_cast<std::size_t>(maxLength));
    long long done = 0;
    auto run = [&](const std::string& input) {
        // Stored before the call, so a crash saves exactly the bytes the target was given.
        current = input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
        ++done;
    };
    // Every seed runs unchanged first and counts towards runs, even past the limit: 40 seeds with
    // -runs=10 still make 40 runs.
    for (const auto& input : corpus) run(input);
    std::uniform_int_distribution<std::size_t> pick(0, corpus.size() - 1);
    // The altered seed starts this generator apart from the mutator's, so seed choice and mutation
    // do not draw the same sequence.
    std::mt19937 chooser(static_cast<std::uint32_t>(seed) ^ 0x9e3779b9u);
    // Without either bound the loop would never end.
    if (seconds <= 0 && runs < 0) runs = 1000;
    // Whichever bound is reached first stops the loop. Time is checked only between runs, so a
    // slow input can overrun it.
    while ((runs < 0 || done < runs) && (seconds <= 0 || elapsed() < static_cast<double>(seconds))) {
        run(mutator.Mutate(corpus[pick(chooser)], corpus));
    }
    std::printf("fuzz: %lld runs in %.1f s over %zu seeds, no crash\n", done, elapsed(), corpus.size());
    return 0;
}
