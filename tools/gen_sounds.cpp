// Synthesises the game's original sounds and music loops as 16-bit mono WAV files:
// square and noise blips for shots and clicks, noise bursts for explosions and breaking blocks,
// small arpeggios for boosters and results, and short looping tunes for the menu and the levels.
// Deterministic: the same files come out at every run.
//
//   gen_sounds [output folder]     (default: assets/sounds)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Synthesises each sound as a list of doubles, nominally -1 to 1, and writes the lists out as WAV
// files. Sweep and Burst make single tones and noises, Arpeggio and Tune arrange notes, and Mix
// lays one list over another. main() builds the whole set first and then passes each entry to
// WriteWav, which clamps and converts it. The noise generator's state runs on from one Burst to
// the next, so reordering or adding noise sounds changes the later ones.
constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Must not start at zero: the shifts and xors in Noise would then return zero for ever.
std::uint32_t g_noise = 0x1234567u;

double Noise() {
    g_noise ^= g_noise << 13;
    g_noise ^= g_noise >> 17;
    g_noise ^= g_noise << 5;
    // Maps the 32-bit state to a value between -1 and 1 by dividing by 2^31.
    return static_cast<double>(g_noise) / 2147483648.0 - 1.0;
}

// Rounds down: 0.035 s is 771.75 samples and gives 771.
int Count(double seconds) { return static_cast<int>(seconds * Rate); }

// A square (duty 0.5) or pulse wave whose pitch slides from f0 to f1, with a linear decay.
Samples Sweep(double seconds, double f0, double f1, double duty = 0.5, double level = 0.5) {
    Samples out(static_cast<std::size_t>(Count(seconds)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        // The phase is summed step by step, so the wave stays continuous while the pitch slides.
        // Only its fraction is kept, as the share of the current cycle to compare with duty.
        phase += (f0 + (f1 - f0) * t) / Rate;
        phase -= std::floor(phase);
        out[i] = (phase < duty ? level : -level) * (1.0 - t);
    }
    return out;
}

// Noise through a one-pole low-pass (smaller smooth = darker), decaying to silence.
Samples Burst(double seconds, double smooth, double level = 0.7) {
    Samples out(static_cast<std::size_t>(Count(seconds)));
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(out.size());
        // Each sample moves the output only the fraction smooth towards the new noise value, which
        // damps fast changes.
        low += smooth * (Noise() - low);
        // The squared decay drops quickly: halfway through, a quarter of the level is left.
        out[i] = low * level * (1.0 - t) * (1.0 - t);
    }
    return out;
}

// Lengthens into with silence when add runs past its end, and never shortens it. Sums aren't
// limited here; WriteWav clamps them.
void Mix(Samples& into, const Samples& add, double atSeconds, double gain = 1.0) {
    const std::size_t start = static_cast<std::size_t>(Count(atSeconds));
    if (into.size() < start + add.size()) {
        into.resize(start + add.size(), 0.0);
    }
    for (std::size_t i = 0; i < add.size(); ++i) {
        into[start + i] += add[i] * gain;
    }
}

// Twelve semitones double the pitch: 12 gives 880 Hz, -12 gives 220 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Notes one after another, each a short square tone.
Samples Arpeggio(const std::vector<int>& notes, double step, double duty = 0.5, double level = 0.35) {
    Samples out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double f = Note(notes[i]);
        // Each tone lasts 1.6 steps and so rings on under the next. Four notes at 0.06 s take 3 *
        // 0.06 + 0.096 = 0.276 s.
        Mix(out, Sweep(step * 1.6, f, f, duty, level), step * static_cast<double>(i));
    }
    return out;
}

// A looping tune: a square melody over a triangle bass, one note per beat of the pattern. The
// length is a whole number of bars so the loop joins without a gap.
Samples Tune(const std::vector<int>& melody, const std::vector<int>& bass, double beat, int repeats) {
    Samples out(static_cast<std::size_t>(Count(beat * static_cast<double>(melody.size() * repeats))), 0.0);
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < melody.size(); ++i) {
            const double at = beat * static_cast<double>(r * static_cast<int>(melody.size()) + static_cast<int>(i));
            // Computed from the note's overall position, so rounding doesn't add up: at 0.25 s a
            // beat is 5512.5 samples, and the third note still starts at 11025.
            const std::size_t start = static_cast<std::size_t>(Count(at));
            const int length = Count(beat);
            // Values of -100 or less are rests: the melody falls silent while the bass plays on.
            const double fm = melody[i] > -100 ? Note(melody[i]) : 0.0;
            // The bass sounds two octaves below its written note and repeats if shorter than the
            // melody; it must not be empty.
            const double fb = Note(bass[i % bass.size()] - 24);
            for (int k = 0; k < length && start + static_cast<std::size_t>(k) < out.size(); ++k) {
                const double t = static_cast<double>(k) / Rate;
                // Fades in over 5 ms and out over 25 ms. Each note restarts its waves at t = 0, so
                // without the fades the notes and the loop point would click.
                const double env = std::min(1.0, (beat - t) * 40.0) * std::min(1.0, t * 200.0);
                const double square = fm > 0.0 ? (std::fmod(t * fm, 1.0) < 0.5 ? 0.18 : -0.18) : 0.0;
                // A triangle between -0.25 and 0.25; with the square's 0.18 the peak is 0.43, well
                // below clipping.
                const double tri = 0.25 * (2.0 * std::fabs(2.0 * std::fmod(t * fb, 1.0) - 1.0) - 1.0);
                out[start + static_cast<std::size_t>(k)] += (square + tri) * env;
            }
        }
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    // Writes the value's bytes as they lie in memory, which matches WAV's little-endian layout on
    // a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double s : samples) {
        // Scaling by 32000 after the clamp keeps the result inside the 16-bit range.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000.0));
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
    // A failed write leaves the stream in a failed state, so this one check covers the writes
    // above.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/sounds";
    std::error_code error;
    // With the error code this doesn't throw; a folder that can't be made shows up as failed files
    // below.
    std::filesystem::create_directories(folder, error);

    struct Sound {
        const char* name;
        Samples samples;
    };
    std::vector<Sound> sounds;
    sounds.push_back({"click", Sweep(0.035, 1400, 1100, 0.5, 0.4)});
    sounds.push_back({"bullet_ally", Sweep(0.09, 900, 300, 0.5, 0.45)});
    sounds.push_back({"bullet_foe_blue", Sweep(0.11, 620, 200, 0.5, 0.4)});
    sounds.push_back({"bullet_foe_yellow", Sweep(0.11, 760, 380, 0.25, 0.4)});
    {
        Samples hit = Burst(0.12, 0.5, 0.6);
        Mix(hit, Sweep(0.12, 180, 90, 0.5, 0.35), 0.0);
        sounds.push_back({"hit_dame", hit});
    }
    {
        Samples boom = Burst(0.45, 0.12, 0.9);
        // The tone is shorter than the noise, so the sound keeps its 0.45 s and ends on noise
        // alone.
        Mix(boom, Sweep(0.3, 120, 40, 0.5, 0.3), 0.0);
        sounds.push_back({"enemy_die", boom});
    }
    sounds.push_back({"block_break", Burst(0.2, 0.35, 0.7)});
    sounds.push_back({"booster_live", Arpeggio({3, 7, 10, 15}, 0.06)});
    sounds.push_back({"booster_shoe", Sweep(0.2, 300, 1200, 0.25, 0.35)});
    sounds.push_back({"other_booster", Arpeggio({10, 17}, 0.08, 0.25)});
    sounds.push_back({"level_complete", Arpeggio({3, 7, 10, 15, 10, 15, 19, 22}, 0.12)});
    sounds.push_back({"level_fail", Arpeggio({10, 6, 3, -2, -5}, 0.18, 0.5, 0.3)});

    // For melodies only; a bass value goes straight to Note without a rest check.
    const int R = -1000;  // a rest in a melody
    sounds.push_back({"music_menu", Tune({3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 12, 10, 7, R},
                                         {3, 3, 3, 3, 8, 8, 8, 8, 3, 3, 3, 3, 10, 10, 10, 10}, 0.25, 1)});
    sounds.push_back({"music_1", Tune({0, 0, 7, 0, 10, 7, 5, 3, 0, 0, 7, 0, 12, 10, 7, R},
                                      {0, 0, 0, 0, 5, 5, 5, 5, 0, 0, 0, 0, 7, 7, 7, 7}, 0.18, 2)});
    sounds.push_back({"music_2", Tune({5, 8, 12, 8, 3, 7, 10, 7, 1, 5, 8, 5, 3, 7, 10, 12},
                                      {5, 5, 5, 5, 3, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3, 3}, 0.2, 2)});
    sounds.push_back({"music_3", Tune({-2, 2, 5, 9, 7, 5, 2, R, -2, 2, 5, 10, 9, 7, 5, R},
                                      {-2, -2, -2, -2, 3, 3, 3, 3, -2, -2, -2, -2, 5, 5, 5, 5}, 0.2, 2)});
    sounds.push_back({"music_4", Tune({7, 10, 14, 10, 7, 10, 15, 14, 12, 10, 7, 5, 7, R, 7, R},
                                      {0, 0, 3, 3, 5, 5, 7, 7, 0, 0, 3, 3, 5, 5, 7, 7}, 0.16, 2)});

    // One failed file doesn't stop the rest; the count only decides the exit code.
    int failures = 0;
    for (const Sound& sound : sounds) {
        const auto path = folder / (std::string(sound.name) + ".wav");
        if (WriteWav(path, sound.samples)) {
            std::printf("%s (%.2f s)\n", path.string().c_str(), static_cast<double>(sound.samples.size()) / Rate);
        } else {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
