// Voices and effects. Voices are spoken by espeak-ng from kana, one voice
// variant, pitch and speed per voice set, then trimmed and normalised here;
// effects are synthesised. All files are 16-bit mono PCM WAV.
#include "output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

using Samples = std::vector<double>;

std::vector<uint8_t> Wav(const Samples& s, int rate) {
    std::vector<uint8_t> b;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    const uint32_t data = uint32_t(s.size() * 2);
    tag("RIFF");
    put32(36 + data);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(uint32_t(rate));
    put32(uint32_t(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(data);
    for (double v : s) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(uint32_t(int16_t(q)) & 0xffff);
    }
    return b;
}

double Peak(const Samples& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

void Normalise(Samples& s, double peak) {
    double p = Peak(s);
    if (p <= 0) throw std::runtime_error("silent sound");
    for (double& v : s) v *= peak / p;
}

// Voices are levelled by loudness (RMS) so that every call sounds equally
// strong, within a peak ceiling.
void Level(Samples& s, double rms, double ceiling) {
    double sum = 0;
    for (double v : s) sum += v * v;
    double now = std::sqrt(sum / double(s.size())), p = Peak(s);
    if (now <= 0) throw std::runtime_error("silent sound");
    double gain = std::min(rms / now, ceiling / p);
    for (double& v : s) v *= gain;
}

// Short linear fades so that cut ends never click.
void Fade(Samples& s, int rate, double inSec, double outSec) {
    size_t in = std::min(s.size(), size_t(inSec * rate)), out = std::min(s.size(), size_t(outSec * rate));
    for (size_t i = 0; i < in; ++i) s[i] *= double(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= double(i) / out;
}

// ---- voices ----

Samples Speak(const std::string& voice, int pitch, int speed, const std::string& kana, int& rate) {
    std::string cmd = "espeak-ng -v " + voice + " -p " + std::to_string(pitch) + " -s " + std::to_string(speed) +
                      " -a 120 --stdout '" + kana + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run espeak-ng");
    std::vector<uint8_t> bytes;
    uint8_t buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    if (pclose(p) != 0 || bytes.size() < 44) throw std::runtime_error("espeak-ng failed: " + cmd);
    // espeak writes to a pipe, so the chunk sizes are placeholders: find the
    // data chunk and take everything after it.
    std::memcpy(&rate, bytes.data() + 24, 4);
    size_t pos = 12;
    while (pos + 8 <= bytes.size() && std::memcmp(bytes.data() + pos, "data", 4) != 0) {
        uint32_t len;
        std::memcpy(&len, bytes.data() + pos + 4, 4);
        pos += 8 + len;
    }
    if (pos + 8 > bytes.size()) throw std::runtime_error("espeak-ng gave no audio: " + cmd);
    Samples s;
    for (size_t i = pos + 8; i + 1 < bytes.size(); i += 2) {
        int16_t v;
        std::memcpy(&v, bytes.data() + i, 2);
        s.push_back(v / 32768.0);
    }
    return s;
}

// Cuts leading and trailing silence (below -40 dB of the peak), keeping a
// few milliseconds of air around the word.
void Trim(Samples& s, int rate) {
    const double gate = Peak(s) * 0.01;
    size_t first = 0, last = s.size();
    while (first < s.size() && std::fabs(s[first]) < gate) ++first;
    while (last > first && std::fabs(s[last - 1]) < gate) --last;
    size_t pad = size_t(rate * 0.012);
    first = first > pad ? first - pad : 0;
    last = std::min(s.size(), last + pad * 3);
    s = Samples(s.begin() + long(first), s.begin() + long(last));
}

// A little room: two early reflections soften espeak's dry voice.
void Room(Samples& s, int rate) {
    size_t d1 = size_t(rate * 0.023), d2 = size_t(rate * 0.041);
    s.resize(s.size() + d2 + size_t(rate * 0.02), 0.0);
    Samples out = s;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i >= d1) out[i] += 0.16 * s[i - d1];
        if (i >= d2) out[i] += 0.09 * s[i - d2];
    }
    s = out;
}

struct VoiceSet {
    const char* voice;
    int pitch, speed;
    const char* lines[VOICE_CALL_COUNT];  // riichi, tsumo, pon, ron, chi, kan
};

// Set 0 the player, then by voice number: 岡部 (old man), 谷口 (boy),
// 柏木 (young woman), 森下 (girl). Lines follow each character's calls.
const VoiceSet kVoices[kVoiceSets] = {
    {"ja+m1", 48, 165, {"リーチ", "ツモ", "ポン", "ロン", "チー", "カン"}},
    {"ja+grandpa", 30, 132, {"リーチじゃ", "ツモ", "ポン", "ロン", "チー", "カン"}},
    {"ja+m2", 66, 190, {"へん、リーチだ", "おっ、ツモ", "ポン", "ロン", "チー", "カン"}},
    {"ja+f2", 60, 175, {"リーチ", "ツモ、やったー", "ポン", "ロン、それです", "チー", "カン"}},
    {"ja+f4", 96, 190, {"リーチです", "あがりです", "ポンです", "それです", "チーです", "カンです"}},
};

// ---- effects ----

constexpr int kRate = 44100;

double Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    return (t < attack ? t / attack : 1.0) * std::exp(-(t - attack) / decay);
}

// A bell-like tone: a few inharmonic partials with their own decays.
void Bell(Samples& s, double start, double freq, double amp, double decay) {
    const double partials[][3] = {{1, 1, 1}, {2.0, 0.35, 0.6}, {3.01, 0.18, 0.4}, {4.2, 0.08, 0.25}};
    for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
        double t = double(i) / kRate - start, v = 0;
        for (auto& p : partials) v += p[1] * std::sin(2 * M_PI * freq * p[0] * t) * Env(t, 0.004, decay * p[2]);
        s[i] += amp * v;
    }
}

// Deterministic white noise.
struct Rng {
    uint32_t s = 0x9E3779B9;
    double Next() {
        s = s * 1664525u + 1013904223u;
        return ((s >> 8) & 0xffff) / 32768.0 - 1.0;
    }
};

// A hard, short contact: a noise burst through a resonator bank (the tile's
// own ring) over a low thump (the table).
void Clack(Samples& s, double start, double pitch, double amp, Rng& rng) {
    const double modes[][3] = {{1.0, 1.0, 0.018}, {1.62, 0.6, 0.012}, {2.43, 0.4, 0.008}, {3.9, 0.22, 0.005}};
    size_t i0 = size_t(start * kRate);
    for (size_t i = i0; i < s.size(); ++i) {
        double t = double(i - i0) / kRate, v = 0;
        if (t > 0.09) break;
        for (auto& m : modes) v += m[1] * std::sin(2 * M_PI * pitch * m[0] * t + m[0]) * std::exp(-t / m[2]);
        v += 0.9 * rng.Next() * std::exp(-t / 0.0015);
        v += 0.5 * std::sin(2 * M_PI * 190 * t) * std::exp(-t / 0.012);
        s[i] += amp * v;
    }
}

Samples Length(double sec) { return Samples(size_t(sec * kRate), 0.0); }

Samples Decide() {
    Samples s = Length(0.42);
    Bell(s, 0.0, 1318.5, 0.5, 0.09);   // E6
    Bell(s, 0.07, 1975.5, 0.5, 0.16);  // B6
    return s;
}
Samples Button() {
    Samples s = Length(0.14);
    Rng r;
    Clack(s, 0, 1400, 0.5, r);
    Bell(s, 0.005, 1046.5, 0.35, 0.04);
    return s;
}
Samples Cancel() {
    Samples s = Length(0.3);
    Bell(s, 0.0, 783.99, 0.5, 0.06);  // G5
    Bell(s, 0.08, 587.33, 0.5, 0.09);  // D5
    return s;
}
Samples Cursor() {
    Samples s = Length(0.07);
    Bell(s, 0, 1760, 0.6, 0.018);
    return s;
}
Samples Tan() {
    Samples s = Length(0.1);
    Rng r;
    Clack(s, 0, 2250, 1.0, r);
    return s;
}
// Point sticks tumbling from hand to hand: a handful of light clicks.
Samples TenbouMove() {
    Samples s = Length(0.42);
    Rng r;
    const double at[] = {0.0, 0.045, 0.08, 0.13, 0.165, 0.21, 0.26, 0.3};
    for (int k = 0; k < 8; ++k) Clack(s, at[k], 2600 + 260 * ((k * 5) % 7), 0.9 - 0.08 * k, r);
    return s;
}

}  // namespace

void MakeSounds(Output& out) {
    for (int set = 0; set < kVoiceSets; ++set)
        for (int call = 0; call < VOICE_CALL_COUNT; ++call) {
            const VoiceSet& v = kVoices[set];
            int rate = 22050;
            Samples s = Speak(v.voice, v.pitch, v.speed, v.lines[call], rate);
            Trim(s, rate);
            Room(s, rate);
            Fade(s, rate, 0.004, 0.03);
            Level(s, 0.17, 0.93);
            out.SaveBytes(kVoiceFiles[call][set], Wav(s, rate));
        }
    struct Effect {
        Samples (*make)();
        double peak;
    };
    const Effect effects[EFFECT_COUNT] = {{Decide, 0.7}, {Button, 0.6}, {Cancel, 0.6},
                                          {Cursor, 0.5}, {Tan, 0.85},   {TenbouMove, 0.7}};
    for (int id = 0; id < EFFECT_COUNT; ++id) {
        Samples s = effects[id].make();
        Fade(s, kRate, 0.0005, 0.01);
        Normalise(s, effects[id].peak);
        out.SaveBytes(kEffectFiles[id], Wav(s, kRate));
    }
}

}  // namespace assetgen
