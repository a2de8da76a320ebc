#include "App/ArtGen/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ArtGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSoundRate;

// Fixed-seed noise (xorshift32): the same numbers on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed ? seed : 1) {}
    double Next() {  // in [-1, 1]
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return double(_s) / 2147483647.5 - 1.0;
    }

private:
    uint32_t _s;
};

std::vector<float> Buffer(double seconds) { return std::vector<float>(size_t(std::lround(seconds * kSoundRate)), 0.0f); }

// A short linear fade in and an exponential decay: the shape of a struck or plucked sound.
double Strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    const double in = attack > 0 ? std::min(t / attack, 1.0) : 1.0;
    return in * std::exp(-t / decay);
}

// Adds a tone whose frequency glides from f0 to f1 over its length, with a strike envelope.
void Tone(std::vector<float>& out, double start, double length, double f0, double f1, double gain, double decay,
          double attack = 0.004, double squareness = 0) {
    double phase = 0;
    const size_t first = size_t(start * kSoundRate);
    const size_t count = size_t(length * kSoundRate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) * kDt;
        const double f = f0 + (f1 - f0) * (t / length);
        phase += 2 * kPi * f * kDt;
        double s = std::sin(phase);
        // A softened square: odd harmonics for a brighter, game-like timbre.
        if (squareness > 0) s = (1 - squareness) * s + squareness * std::tanh(4 * s);
        // Fade out over the last 10 ms so no tone ends with a click.
        const double tail = std::min(1.0, (length - t) / 0.01);
        out[first + i] += float(gain * s * Strike(t, attack, decay) * tail);
    }
}

// Adds filtered noise (a one-pole low pass whose cutoff glides from c0 to c1 Hz).
void Hiss(std::vector<float>& out, Noise& noise, double start, double length, double c0, double c1, double gain,
          double decay, double attack = 0.002) {
    double low = 0;
    const size_t first = size_t(start * kSoundRate);
    const size_t count = size_t(length * kSoundRate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) * kDt;
        const double cutoff = c0 + (c1 - c0) * (t / length);
        const double k = 1 - std::exp(-2 * kPi * cutoff * kDt);
        low += k * (noise.Next() - low);
        const double tail = std::min(1.0, (length - t) / 0.01);
        out[first + i] += float(gain * low * Strike(t, attack, decay) * tail);
    }
}

// Scales the sound so that its loudest sample is `peak`.
std::vector<float> Normalised(std::vector<float> s, double peak = 0.8) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v = float(v * (peak / top));
    return s;
}

std::vector<float> Click() {
    auto s = Buffer(0.06);
    Noise n(11);
    Tone(s, 0, 0.05, 2200, 1800, 0.6, 0.012, 0.0005);
    Hiss(s, n, 0, 0.03, 6000, 3000, 0.5, 0.006, 0.0005);
    return Normalised(s, 0.6);
}

std::vector<float> Purchase() {
    auto s = Buffer(0.35);
    Tone(s, 0.00, 0.16, 880, 880, 0.5, 0.08, 0.003, 0.3);
    Tone(s, 0.08, 0.27, 1318.5, 1318.5, 0.5, 0.12, 0.003, 0.3);
    Tone(s, 0.08, 0.27, 2637, 2637, 0.12, 0.06);
    return Normalised(s, 0.7);
}

std::vector<float> MergePop() {
    auto s = Buffer(0.22);
    Noise n(23);
    Tone(s, 0, 0.2, 320, 980, 0.8, 0.07, 0.002);
    Tone(s, 0.02, 0.18, 640, 1960, 0.25, 0.05);
    Hiss(s, n, 0, 0.02, 5000, 2000, 0.3, 0.005);
    return Normalised(s, 0.75);
}

std::vector<float> Launch() {
    auto s = Buffer(0.6);
    Noise n(37);
    Hiss(s, n, 0, 0.6, 300, 3500, 0.9, 0.35, 0.15);
    Tone(s, 0, 0.5, 110, 220, 0.35, 0.25, 0.05);
    return Normalised(s, 0.7);
}

std::vector<float> SwordHit() {
    auto s = Buffer(0.32);
    Noise n(41);
    // Inharmonic partials of a struck blade over a sharp noise transient.
    const double partials[][2] = {{1180, 0.5}, {1873, 0.35}, {2741, 0.25}, {3907, 0.15}};
    for (const auto& p : partials) Tone(s, 0, 0.32, p[0], p[0] * 0.99, p[1], 0.09, 0.0008);
    Hiss(s, n, 0, 0.05, 8000, 2500, 0.8, 0.012, 0.0005);
    return Normalised(s, 0.75);
}

std::vector<float> BowShot() {
    auto s = Buffer(0.28);
    Noise n(53);
    // The string's twang falls in pitch; the arrow leaves with a short airy whoosh.
    Tone(s, 0, 0.2, 210, 150, 0.7, 0.06, 0.001, 0.4);
    Tone(s, 0, 0.15, 420, 300, 0.2, 0.04);
    Hiss(s, n, 0.03, 0.25, 1500, 4000, 0.5, 0.08, 0.04);
    return Normalised(s, 0.7);
}

std::vector<float> Death() {
    auto s = Buffer(0.5);
    Noise n(67);
    Tone(s, 0, 0.48, 420, 110, 0.7, 0.25, 0.005, 0.5);
    Hiss(s, n, 0, 0.2, 1200, 300, 0.35, 0.08);
    return Normalised(s, 0.7);
}

std::vector<float> CoinPickup() {
    auto s = Buffer(0.24);
    Tone(s, 0.00, 0.07, 987.8, 987.8, 0.5, 0.05, 0.001, 0.6);
    Tone(s, 0.06, 0.18, 1318.5, 1318.5, 0.5, 0.07, 0.001, 0.6);
    return Normalised(s, 0.55);
}

// Notes as (start, length, frequency).
std::vector<float> Jingle(double seconds, const std::vector<std::array<double, 3>>& notes, double decay,
                          double squareness) {
    auto s = Buffer(seconds);
    for (const auto& note : notes) {
        Tone(s, note[0], note[1], note[2], note[2], 0.5, decay, 0.006, squareness);
        Tone(s, note[0], note[1], note[2] * 2, note[2] * 2, 0.12, decay * 0.5, 0.006);
    }
    return Normalised(s, 0.7);
}

std::vector<float> Win() {
    // C5 E5 G5, then a held C6 over G5.
    return Jingle(1.3,
                  {{0.00, 0.2, 523.25}, {0.14, 0.2, 659.25}, {0.28, 0.2, 783.99}, {0.42, 0.85, 1046.5},
                   {0.42, 0.85, 783.99}},
                  0.3, 0.35);
}

std::vector<float> Lose() {
    // G4 F#4 F4, then a long E4 over C4: a falling, minor close.
    return Jingle(1.5,
                  {{0.00, 0.3, 392.0}, {0.28, 0.3, 369.99}, {0.56, 0.3, 349.23}, {0.84, 0.65, 329.63},
                   {0.84, 0.65, 261.63}},
                  0.4, 0.15);
}

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
}  // namespace

std::vector<Sound> Sounds() {
    return {
        {"Click", "a short dry tick", Click},
        {"Purchase", "two bright rising notes (A5, E6)", Purchase},
        {"MergePop", "a quick upward pop", MergePop},
        {"Launch", "a rising whoosh over a low swell", Launch},
        {"SwordHit", "a metallic clang", SwordHit},
        {"BowShot", "a string twang and an airy whoosh", BowShot},
        {"Death", "a falling buzzy tone", Death},
        {"CoinPickup", "a two-note coin chime (B5, E6)", CoinPickup},
        {"Win", "a rising major arpeggio to a held C6", Win},
        {"Lose", "a slow falling line to a low E", Lose},
    };
}

std::vector<uint8_t> WavBytes(const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
    Put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    Put32(b, 16);
    Put16(b, 1);  // integer PCM
    Put16(b, 1);  // mono
    Put32(b, uint32_t(rate));
    Put32(b, uint32_t(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    Put32(b, dataBytes);
    for (float v : samples) {
        const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
        Put16(b, uint16_t(int16_t(q)));
    }
    return b;
}

}  // namespace ArtGen
