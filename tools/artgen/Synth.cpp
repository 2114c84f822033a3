/*
 * Builds short mono sound effects from sine waves and noise. synthEffect picks a recipe by name,
 * sizes a buffer for it, lets the generators add their layers at given times, then levels the mix
 * and returns the samples. Generators add to what is already there and stop at the end of the
 * buffer, so sounds may overlap and long tails are cut. Noise comes from one shared state that is
 * reset for each effect, so calls must run one at a time to give repeatable output.
 */
#include "Synth.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace artgen {

namespace {

// The length is fixed at construction, with the fraction of a sample dropped: 0.25 s gives 5512
// samples. It starts silent, which the adding generators rely on.
struct Buf {
    std::vector<float> s;
    explicit Buf(double seconds) : s(std::size_t(seconds * kSampleRate), 0.f) {}
    double seconds() const { return double(s.size()) / kSampleRate; }
};

std::uint32_t noiseState = 22222;
float noise() {
    // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. Dropping the lowest
    // bit makes the value fit a signed int; subtracting the midpoint and dividing then gives
    // roughly -1 to 1.
    noiseState = noiseState * 1664525u + 1013904223u;
    return float(int32_t(noiseState >> 1) - 0x3FFFFFFF) / float(0x40000000);
}

// A plucked/bell-like note: a few partials under an exponential decay.
void note(Buf& b, double at, double freq, double dur, double gain, double decay = 6, bool bell = false) {
    std::size_t start = std::size_t(at * kSampleRate), n = std::size_t(dur * kSampleRate);
    for (std::size_t i = 0; i < n && start + i < b.s.size(); ++i) {
        double t = double(i) / kSampleRate;
        // The gain climbs to full over the first 2.5 ms (t * 400 reaches 1), which avoids a click
        // at the start. With the default decay of 6 about 5% is left after half a second.
        double env = std::exp(-decay * t) * std::min(1.0, t * 400);
        // Plain notes use whole multiples of the frequency; bell notes swap the third for 3.01 and
        // 4.2 times, and these off-key partials sound metallic.
        double v = std::sin(2 * M_PI * freq * t) + 0.35 * std::sin(2 * M_PI * freq * 2 * t) +
                   (bell ? 0.25 * std::sin(2 * M_PI * freq * 3.01 * t) + 0.15 * std::sin(2 * M_PI * freq * 4.2 * t) : 0.15 * std::sin(2 * M_PI * freq * 3 * t));
        b.s[start + i] += float(gain * env * v);
    }
}

// Pitch moves by equal ratios in equal times, so a sweep from 200 to 800 Hz is at 400 Hz halfway;
// both frequencies must be above zero. The loudness swells from silence and falls back to it.
void sweep(Buf& b, double at, double f0, double f1, double dur, double gain) {
    std::size_t start = std::size_t(at * kSampleRate), n = std::size_t(dur * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && start + i < b.s.size(); ++i) {
        double k = double(i) / double(n);
        double f = f0 * std::pow(f1 / f0, k);
        // Adding up the phase sample by sample keeps the wave continuous while its frequency
        // changes.
        phase += 2 * M_PI * f / kSampleRate;
        double env = std::sin(M_PI * k);
        b.s[start + i] += float(gain * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
}

// A drum-like hit of 0.18 s whose pitch drops quickly from three times freq to freq: 420 down to
// 140 Hz for a freq of 140. The noise fades much faster than the tone, so it colours only the
// strike.
void thump(Buf& b, double at, double freq, double gain) {
    std::size_t start = std::size_t(at * kSampleRate), n = std::size_t(0.18 * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && start + i < b.s.size(); ++i) {
        double t = double(i) / kSampleRate;
        phase += 2 * M_PI * freq * (1 + 2 * std::exp(-40 * t)) / kSampleRate;
        b.s[start + i] += float(gain * std::exp(-22 * t) * (std::sin(phase) + 0.4 * noise() * std::exp(-80 * t)));
    }
}

void hiss(Buf& b, double at, double dur, double gain, double bright) {
    std::size_t start = std::size_t(at * kSampleRate), n = std::size_t(dur * kSampleRate);
    float lp = 0;
    for (std::size_t i = 0; i < n && start + i < b.s.size(); ++i) {
        double k = double(i) / double(n);
        // One-pole low-pass filter: bright is the share of the gap to the new noise value closed
        // per sample. At 1 the noise passes unchanged; smaller values sound duller and quieter.
        lp += float(bright) * (noise() - lp);
        b.s[start + i] += float(gain * std::sin(M_PI * k) * lp);
    }
}

// Offsets are in semitones above root, so 12 doubles the frequency. Each note rings for 0.6 s,
// longer than the steps used here, so the notes overlap into a chord.
void arpeggio(Buf& b, double at, double root, const std::vector<int>& semis, double step, double gain, bool bell = true) {
    for (std::size_t i = 0; i < semis.size(); ++i)
        note(b, at + step * double(i), root * std::pow(2.0, semis[i] / 12.0), 0.6, gain, 5, bell);
}

void normalise(Buf& b, double peak = 0.8) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::fabs(v));
    // Silence has no peak to divide by and is left alone. Since every effect is scaled to the same
    // peak, the gains in the recipes only set the balance within one effect.
    if (m > 0)
        for (float& v : b.s) v = float(v / m * peak);
    // Short fades so no effect clicks at its ends.
    std::size_t f = std::min<std::size_t>(b.s.size() / 2, 64);
    for (std::size_t i = 0; i < f; ++i) {
        b.s[i] *= float(i) / float(f);
        b.s[b.s.size() - 1 - i] *= float(i) / float(f);
    }
}

}  // namespace

// p multiplies the pitch of the tones but leaves lengths and rhythm alone. Kinds are matched in
// order, and any name starting with "line" or "win" goes to a branch that expects a number after
// it.
std::vector<float> synthEffect(const std::string& kind, double p) {
    noiseState = 22222;
    const double C = 523.25 * p;  // C5
    auto semi = [&](int n) { return C * std::pow(2.0, n / 12.0); };
    Buf b(0.5);
    if (kind == "reelSpin") {  // seamless mechanical whirr with ticks, 1 s loop
        b = Buf(1.0);
        for (int i = 0; i < 20; ++i) thump(b, i * 0.05, 900 * p, 0.25);
        for (std::size_t i = 0; i < b.s.size(); ++i) {
            double t = double(i) / kSampleRate;
            // The 20 Hz wobble has the same 0.05 s period as the ticks, so the hum pulses in step
            // with them.
            b.s[i] += float(0.18 * std::sin(2 * M_PI * 110 * p * t) * (0.7 + 0.3 * std::sin(2 * M_PI * 20 * t)));
        }
    } else if (kind == "bonusWait") {  // tremolo suspense, 1 s loop
        b = Buf(1.0);
        for (std::size_t i = 0; i < b.s.size(); ++i) {
            double t = double(i) / kSampleRate;
            // Twelve whole swings fit into the second, so the tremolo is at the same point when
            // the loop restarts.
            double trem = 0.5 + 0.5 * std::sin(2 * M_PI * 12 * t);
            b.s[i] = float(trem * (std::sin(2 * M_PI * semi(-12) * t) + 0.5 * std::sin(2 * M_PI * semi(-9) * t)));
        }
    } else if (kind == "reelStop") {
        b = Buf(0.25);
        thump(b, 0, 140 * p, 1.0);
    } else if (kind == "bonusStop") {
        b = Buf(0.8);
        thump(b, 0, 140 * p, 1.0);
        note(b, 0.02, semi(12), 0.7, 0.6, 4, true);
        note(b, 0.02, semi(19), 0.7, 0.4, 4, true);
    } else if (kind == "bet") {
        b = Buf(0.12);
        thump(b, 0, 1400 * p, 0.7);
        note(b, 0, semi(7), 0.1, 0.4, 30);
    } else if (kind.rfind("line", 0) == 0) {  // line1..line9: rising blips
        // "line3" gives n = 3, three semitones above the base note, about 622 Hz at p = 1.
        // std::stoi throws when no digits follow; the range is not checked.
        int n = std::stoi(kind.substr(4));
        b = Buf(0.2);
        note(b, 0, semi(n), 0.2, 0.8, 18, true);
    } else if (kind.rfind("win", 0) == 0) {  // win1..win5: short bright chimes
        int n = std::stoi(kind.substr(3));
        b = Buf(0.7);
        // Each level starts two semitones higher: win1 at 0, win5 at 8.
        arpeggio(b, 0, semi(2 * (n - 1)), {0, 4, 7, 12}, 0.06, 0.5);
    } else if (kind == "bonus") {  // fanfare
        b = Buf(1.6);
        arpeggio(b, 0, semi(-5), {0, 5, 9, 12}, 0.14, 0.5, false);
        // The run ends on semitone 7 and a held chord of 7, 12 and 16 follows, filling the buffer
        // to its end at 1.6 s.
        note(b, 0.6, semi(7), 1.0, 0.6, 2.5);
        note(b, 0.6, semi(12), 1.0, 0.5, 2.5);
        note(b, 0.6, semi(16), 1.0, 0.4, 2.5);
    } else if (kind == "wild" || kind == "newStar") {  // sparkle
        b = Buf(0.9);
        // The remainder scatters the notes instead of climbing evenly: 12, 17, 22, 13, 18, 23, 14,
        // 19.
        for (int i = 0; i < 8; ++i) note(b, i * 0.05, semi(12 + (i * 5) % 14), 0.4, 0.3, 9, true);
    } else if (kind == "bonusWin" || kind == "doubleWin") {
        b = Buf(0.9);
        arpeggio(b, 0, semi(0), {0, 4, 7, 12, 16}, 0.08, 0.5);
    } else if (kind == "bonusLoose") {  // falling "wah wah"
        b = Buf(1.0);
        // Each sweep starts at the pitch where the previous one ended, and the dip to silence
        // between them separates the three cries.
        sweep(b, 0, semi(-5), semi(-7), 0.3, 0.7);
        sweep(b, 0.3, semi(-7), semi(-9), 0.3, 0.7);
        sweep(b, 0.6, semi(-9), semi(-14), 0.4, 0.7);
    } else if (kind == "openCard") {
        b = Buf(0.25);
        hiss(b, 0, 0.2, 1.0, 0.5);
        thump(b, 0.15, 500 * p, 0.4);
    } else if (kind == "cardWaiting") {  // drum roll
        b = Buf(1.2);
        // The gain grows from 0.3 to 0.76 over 24 hits, so the roll builds up.
        for (int i = 0; i < 24; ++i) thump(b, i * 0.048, 220 * p, 0.3 + 0.02 * i);
        hiss(b, 0, 1.2, 0.3, 0.3);
    } else if (kind == "coins") {  // clinking coins, 0.5 s loop
        b = Buf(0.5);
        for (int i = 0; i < 5; ++i) note(b, i * 0.1, semi(24 + (i % 3) * 3), 0.1, 0.4, 40, true);
    } else if (kind == "achievement" || kind == "levelUp") {
        b = Buf(1.3);
        arpeggio(b, 0, semi(kind == "levelUp" ? 0 : -5), {0, 4, 7, 12, 16, 19, 24}, 0.08, 0.4);
        // Starts one step after the seventh note (7 * 0.08 = 0.56) and ends both variants on the
        // same high note.
        note(b, 0.56, semi(24), 0.8, 0.3, 3, true);
    } else if (kind == "scratch") {
        b = Buf(0.35);
        hiss(b, 0, 0.15, 1.0, 0.8);
        hiss(b, 0.17, 0.15, 0.8, 0.7);
    } else if (kind == "bigWin") {
        b = Buf(2.0);
        arpeggio(b, 0, semi(-12), {0, 4, 7, 12, 16, 19, 24, 28}, 0.09, 0.4);
        // Four rising notes, 24, 28, 32 and 36, run three times over the fading arpeggio; the last
        // one ends at 1.98 s, just inside the buffer.
        for (int i = 0; i < 12; ++i) note(b, 0.8 + i * 0.08, semi(24 + (i % 4) * 4), 0.3, 0.25, 10, true);
    } else if (kind == "fiveInARow") {
        b = Buf(1.2);
        for (int i = 0; i < 5; ++i) note(b, i * 0.12, semi(i * 2), 0.4, 0.5, 6, true);
        note(b, 0.6, semi(12), 0.6, 0.5, 3);
    } else {
        throw std::runtime_error("no synth for " + kind);
    }
    // Has to come after all layers are mixed, because their sum can exceed 1.
    normalise(b);
    return b.s;
}

}  // namespace artgen
