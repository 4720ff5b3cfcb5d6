// Voices and effects. Voices are spoken by espeak-ng from kana, one voice
// variant, pitch and speed per voice set, then trimmed and levelled here;
// effects are synthesised. All files are 16-bit mono PCM WAV.
#include "output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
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

double Rms(const Samples& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// A look-ahead peak limiter: the gain each sample needs to stay under the
// ceiling, held over the look-ahead on both sides, recovering slowly (slower
// than a pitch period, so the gain does not ripple with the voice) and then
// smoothed. The hold covers the smoothing, so no sample passes the ceiling.
void Limit(Samples& s, int rate, double ceiling) {
    const size_t look = size_t(rate * 0.003), half = look / 2, n = s.size();
    std::vector<double> need(n), held(n);
    for (size_t i = 0; i < n; ++i) need[i] = std::min(1.0, ceiling / std::max(std::fabs(s[i]), 1e-12));
    // sliding minimum over [i - look, i + look]
    std::deque<size_t> window;
    for (size_t j = 0; j < n + look; ++j) {
        if (j < n) {
            while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
            window.push_back(j);
        }
        if (j < look) continue;
        const size_t i = j - look;
        while (window.front() + look < i) window.pop_front();
        held[i] = need[window.front()];
    }
    const double release = 1.0 - std::exp(-1.0 / (rate * 0.15));
    double r = 1.0;
    for (size_t i = 0; i < n; ++i) held[i] = r = std::min(held[i], r + (1.0 - r) * release);
    std::vector<double> sum(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + held[i];
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = i > half ? i - half : 0, hi = std::min(n - 1, i + half);
        s[i] *= (sum[hi + 1] - sum[lo]) / double(hi - lo + 1);
    }
}

// Voices are levelled by loudness (RMS) so that calls sound equally strong;
// the limiter keeps the peaks that the gain pushes up under the ceiling.
// Limiting takes some of the loudness back, so the gain is found in rounds,
// each from the unlimited take.
void Level(Samples& s, int rate, double rms, double ceiling) {
    const Samples dry = s;
    double gain = rms / Rms(dry);
    if (!std::isfinite(gain)) throw std::runtime_error("silent sound");
    for (int round = 0; round < 16; ++round) {
        s = dry;
        for (double& v : s) v *= gain;
        Limit(s, rate, ceiling);
        gain *= rms / Rms(s);
    }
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
// 柏木 (young woman), 森下 (girl). Lines follow each character's calls; each
// ends in an exclamation mark, which makes espeak let the pitch fall at the
// end as a call should (without it every call rose like a question). The
// pitches put the sets' medians near 100, 70, 130, 200 and 290 Hz, at least
// four semitones apart, so that every seat is known by ear.
const VoiceSet kVoices[kVoiceSets] = {
    {"ja+m1", 60, 165, {"リーチ!", "ツモ!", "ポン!", "ロン!", "チー!", "カン!"}},
    {"ja+grandpa", 4, 132, {"リーチじゃ!", "ツモ!", "ポン!", "ロン!", "チー!", "カン!"}},
    {"ja+m2", 76, 190, {"へん、リーチだ!", "おっ、ツモ!", "ポン!", "ロン!", "チー!", "カン!"}},
    {"ja+f2", 58, 175, {"リーチ!", "ツモ、やったー!", "ポン!", "ロン、それです!", "チー!", "カン!"}},
    {"ja+f4", 96, 190, {"リーチです!", "あがりです!", "ポンです!", "それです!", "チーです!", "カンです!"}},
};

// Loudness of a call in dBFS RMS: the wins and riichi a little above the
// melds, as they matter more.
double CallLevel(int call) {
    const bool big = call == VOICE_RIICHI || call == VOICE_TSUMO || call == VOICE_RON;
    return big ? -14.5 : -16.0;
}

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

// A two-pole band-pass of unit gain at its centre.
void BandPass(Samples& s, int rate, double freq, double q) {
    const double w = 2 * M_PI * freq / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    const double b0 = alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : s) {
        double y = b0 * v - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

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
// A tile set down on the mat: no ring of its own (the felt damps it) but a
// short noise burst coloured by the table's wooden body, a few broad, quickly
// dying resonances between 0.6 and 4 kHz, then a softer second touch as the
// tile settles, over a faint low knock.
Samples Tan() {
    Samples s = Length(0.045), burst = s;
    Rng r;
    for (double at : {0.0, 0.009}) {
        const double amp = at > 0 ? 0.35 : 1.0;
        for (size_t i = size_t(at * kRate); i < burst.size(); ++i) {
            double t = double(i) / kRate - at;
            burst[i] += amp * r.Next() * Env(t, 0.0002, 0.0025);
        }
    }
    // body: centre, Q and weight of each resonance; each filter is run twice
    // so that its skirts fall steeply outside the body's range
    const double body[][3] = {{750, 2.5, 0.9}, {1200, 3.0, 1.0}, {1850, 3.0, 0.8}, {2700, 3.0, 0.55}, {3500, 3.0, 0.3}};
    for (auto& b : body) {
        Samples band = burst;
        BandPass(band, kRate, b[0], b[1]);
        BandPass(band, kRate, b[0], b[1]);
        for (size_t i = 0; i < s.size(); ++i) s[i] += b[2] * band[i];
    }
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        s[i] += 0.03 * std::sin(2 * M_PI * 170 * t) * Env(t, 0.0008, 0.006);
    }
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
            Level(s, rate, std::pow(10.0, CallLevel(call) / 20.0), 0.89);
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
