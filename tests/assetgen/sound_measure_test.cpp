// Listening checks on the generated sounds, measured: every call ends with a
// falling pitch, as an exclamation does; calls are levelled to their
// loudness; the five voice sets lie far enough apart in pitch to be told by
// ear; the tile click is a woody noise burst, not a tuned tink.
//
// SOUND_MEASURE_ROOT=<dir> measures another asset root (to compare two
// generators); SOUND_FIGURES=1 prints the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/catalogue/asset_catalogue.h"
#include "asset_files.h"

namespace {

using namespace asset_files;

std::string Root() {
    const char* env = std::getenv("SOUND_MEASURE_ROOT");
    return env ? env : ASSET_DIR;
}

bool PrintFigures() { return std::getenv("SOUND_FIGURES") != nullptr; }

struct Clip {
    int rate = 0;
    std::vector<double> s;  // full scale is 1
};

Clip LoadClip(const std::string& relative) {
    Clip c;
    const Wav w = ReadWav(Root() + "/" + relative);
    EXPECT_EQ(w.bits, 16) << relative;
    EXPECT_EQ(w.channels, 1) << relative;
    if (!w.rate) return c;
    c.rate = w.rate;
    for (int16_t v : w.s) c.s.push_back(v / 32768.0);
    return c;
}

double Db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }
double Semitones(double hi, double lo) { return 12 * std::log2(hi / lo); }

double RmsDb(const Clip& c) {
    double sum = 0;
    for (double v : c.s) sum += v * v;
    return Db(std::sqrt(sum / double(std::max<size_t>(c.s.size(), 1))));
}

double PeakDb(const Clip& c) {
    double p = 0;
    for (double v : c.s) p = std::max(p, std::fabs(v));
    return Db(p);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ---- pitch ----

// A two-pole low-pass (run twice): the fundamental stays, the formants that
// would fool the autocorrelation go.
void LowPass(std::vector<double>& s, int rate, double freq) {
    const double w = 2 * M_PI * freq / rate, alpha = std::sin(w) / std::sqrt(2.0), cw = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 - cw) / 2 / a0, b1 = (1 - cw) / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : s) {
            double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
}

struct PitchFrame {
    double t, hz;
};

// The pitch every 10 ms over 30 ms frames, from the normalised
// autocorrelation of the centre-clipped signal (clipping strips the formant
// ringing that the old man's wavering voice otherwise lets win). A frame
// counts as voiced when it is within 20 dB of the loudest one and clearly
// periodic; its period is the shortest lag that correlates nearly as well as
// the best, so octave-down errors lose. Frames more than an octave-ish from
// the clip's median are dropped as tracking slips.
std::vector<PitchFrame> TrackPitch(const Clip& clip) {
    std::vector<double> s = clip.s;
    LowPass(s, clip.rate, 1000);
    const size_t win = size_t(clip.rate * 0.03), hop = size_t(clip.rate * 0.01);
    const size_t minLag = size_t(clip.rate / 450), maxLag = size_t(clip.rate / 55);
    std::vector<double> energy;
    for (size_t st = 0; st + win + maxLag + 1 < s.size(); st += hop) {
        double e = 0;
        for (size_t i = 0; i < win; ++i) e += s[st + i] * s[st + i];
        energy.push_back(e);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    std::vector<PitchFrame> raw;
    std::vector<double> x(win + maxLag + 2), r(maxLag + 2);
    for (size_t k = 0; k < energy.size(); ++k) {
        if (energy[k] < loudest * 0.01) continue;
        const size_t st = k * hop;
        double peak = 0;
        for (size_t i = 0; i < win; ++i) peak = std::max(peak, std::fabs(s[st + i]));
        const double clipAt = 0.3 * peak;
        for (size_t i = 0; i < x.size(); ++i) {
            double v = s[st + i];
            x[i] = v > clipAt ? v - clipAt : v < -clipAt ? v + clipAt : 0.0;
        }
        double e0 = 0, e1 = 0, best = 0;
        for (size_t i = 0; i < win; ++i) e0 += x[i] * x[i];
        for (size_t i = minLag; i < minLag + win; ++i) e1 += x[i] * x[i];
        for (size_t lag = minLag; lag <= maxLag + 1; ++lag) {
            double xy = 0;
            for (size_t i = 0; i < win; ++i) xy += x[i] * x[i + lag];
            r[lag] = xy / std::sqrt(e0 * e1 + 1e-18);
            if (lag <= maxLag) best = std::max(best, r[lag]);
            e1 += x[lag + win] * x[lag + win] - x[lag] * x[lag];
        }
        if (best < 0.45) continue;
        for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            if (b >= a && b >= c && b >= 0.85 * best) {
                const double shift = (a - c) / (2 * (a - 2 * b + c));
                raw.push_back({double(st + win / 2) / clip.rate, clip.rate / (double(lag) + shift)});
                break;
            }
        }
    }
    std::vector<double> all;
    for (const PitchFrame& f : raw) all.push_back(f.hz);
    const double mid = Median(all);
    std::vector<PitchFrame> out;
    for (const PitchFrame& f : raw)
        if (f.hz > mid / 1.8 && f.hz < mid * 1.8) out.push_back(f);
    return out;
}

// The figures of one call: pitch over its first and last 50 ms of voice and
// over the 50 ms before the last, the highest pitch (of three neighbouring
// frames) in the last 0.35 s before the end, and the loudness.
struct CallFigures {
    double startHz = 0, endHz = 0, beforeEndHz = 0, lateHighHz = 0, medianHz = 0;
    double rmsDb = 0, peakDb = 0;
    std::vector<double> voiced;
};

CallFigures MeasureCall(const std::string& file) {
    CallFigures f;
    Clip c = LoadClip(file);
    if (c.s.empty()) return f;
    f.rmsDb = RmsDb(c);
    f.peakDb = PeakDb(c);
    std::vector<PitchFrame> track = TrackPitch(c);
    if (track.size() < 10) {
        ADD_FAILURE() << file << ": only " << track.size() << " voiced frames";
        return f;
    }
    for (const PitchFrame& p : track) f.voiced.push_back(p.hz);
    const size_t n = track.size(), edge = 5;
    f.startHz = Median({f.voiced.begin(), f.voiced.begin() + edge});
    f.endHz = Median({f.voiced.end() - edge, f.voiced.end()});
    f.beforeEndHz = Median({f.voiced.end() - 2 * edge, f.voiced.end() - edge});
    f.medianHz = Median(f.voiced);
    for (size_t i = 1; i + 1 < n; ++i)
        if (track[i].t >= track[n - 1].t - 0.35)
            f.lateHighHz = std::max(f.lateHighHz, Median({f.voiced[i - 1], f.voiced[i], f.voiced[i + 1]}));
    return f;
}

const char* const kCallNames[VOICE_CALL_COUNT] = {"riichi", "tsumo", "pon", "ron", "chi", "kan"};
const char* const kSetNames[kVoiceSets] = {"player", "Okabe", "Taniguchi", "Kashiwagi", "Morishita"};

bool IsBigCall(int call) { return call == VOICE_RIICHI || call == VOICE_TSUMO || call == VOICE_RON; }

// Every call of every set, measured once for all the voice tests.
class VoiceMeasure : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int call = 0; call < VOICE_CALL_COUNT; ++call)
            for (int set = 0; set < kVoiceSets; ++set) calls_[call][set] = MeasureCall(kVoiceFiles[call][set]);
        if (PrintFigures()) {
            std::printf("%-7s %-10s %7s %7s %7s %7s %7s %8s %8s\n", "call", "set", "startHz", "before", "endHz",
                        "lateHi", "median", "rmsDb", "peakDb");
            for (int call = 0; call < VOICE_CALL_COUNT; ++call)
                for (int set = 0; set < kVoiceSets; ++set) {
                    const CallFigures& f = calls_[call][set];
                    std::printf("%-7s %-10s %7.0f %7.0f %7.0f %7.0f %7.0f %8.1f %8.1f\n", kCallNames[call],
                                kSetNames[set], f.startHz, f.beforeEndHz, f.endHz, f.lateHighHz, f.medianHz, f.rmsDb,
                                f.peakDb);
                }
        }
    }
    static const CallFigures& At(int call, int set) { return calls_[call][set]; }

    static double SetMedian(int set) {
        std::vector<double> all;
        for (int call = 0; call < VOICE_CALL_COUNT; ++call)
            all.insert(all.end(), calls_[call][set].voiced.begin(), calls_[call][set].voiced.end());
        return Median(all);
    }

private:
    static inline CallFigures calls_[VOICE_CALL_COUNT][kVoiceSets];
};

TEST_F(VoiceMeasure, EveryCallFallsAtItsEnd) {
    // A question rises at the end; a call is an exclamation and falls: its
    // last 50 ms lie well below the highest point of its last 0.35 s, and
    // do not climb over the 50 ms before them. (Where a line starts is no
    // guide: "おっ、ツモ" begins low on purpose.)
    for (int call = 0; call < VOICE_CALL_COUNT; ++call)
        for (int set = 0; set < kVoiceSets; ++set) {
            SCOPED_TRACE(kVoiceFiles[call][set]);
            const CallFigures& f = At(call, set);
            ASSERT_GT(f.endHz, 0.0);
            EXPECT_GE(Semitones(f.lateHighHz, f.endHz), 2.0) << f.lateHighHz << " -> " << f.endHz << " Hz";
            EXPECT_LE(Semitones(f.endHz, f.beforeEndHz), 0.3) << f.beforeEndHz << " -> " << f.endHz << " Hz";
        }
}

TEST_F(VoiceMeasure, CallsAreLevelledAndTheWinsStandOut) {
    // Every call near its loudness, the wins and riichi 1-2 dB above the
    // melds within each set; the limiter keeps the peaks under full scale.
    for (int set = 0; set < kVoiceSets; ++set) {
        SCOPED_TRACE(kSetNames[set]);
        double quietestBig = 0, loudestMeld = -100;
        for (int call = 0; call < VOICE_CALL_COUNT; ++call) {
            SCOPED_TRACE(kVoiceFiles[call][set]);
            const CallFigures& f = At(call, set);
            EXPECT_NEAR(f.rmsDb, IsBigCall(call) ? -14.5 : -16.0, 0.6);
            EXPECT_LT(f.peakDb, -0.5);
            if (IsBigCall(call))
                quietestBig = std::min(quietestBig, f.rmsDb);
            else
                loudestMeld = std::max(loudestMeld, f.rmsDb);
        }
        EXPECT_GE(quietestBig - loudestMeld, 0.8);
        EXPECT_LE(quietestBig - loudestMeld, 2.5);
    }
}

TEST_F(VoiceMeasure, EverySeatIsKnownByItsPitch) {
    // The old master lowest, then the player, the schoolboy, the young woman
    // and the girl, each at least three semitones from the next.
    const int byPitch[kVoiceSets] = {1, 0, 2, 3, 4};
    if (PrintFigures())
        for (int set = 0; set < kVoiceSets; ++set) std::printf("%-10s median %.0f Hz\n", kSetNames[set], SetMedian(set));
    for (int k = 0; k + 1 < kVoiceSets; ++k) {
        const double lower = SetMedian(byPitch[k]), higher = SetMedian(byPitch[k + 1]);
        EXPECT_GE(Semitones(higher, lower), 3.0)
            << kSetNames[byPitch[k]] << " " << lower << " Hz, " << kSetNames[byPitch[k + 1]] << " " << higher << " Hz";
    }
}

// ---- spectrum ----

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

struct SpectrumFigures {
    double bandShare = 0;     // energy between 0.6 and 4 kHz
    double partialShare = 0;  // energy within +-2 % (at least 25 Hz) of the five strongest peaks
    std::vector<double> peaksHz;
};

// The whole clip's power spectrum (zero-padded). The strongest peaks are
// taken at least 10 % apart, so that one broad hump counts once; a tuned
// sound keeps most of its energy in those narrow windows, a noise burst
// through broad resonances only a little.
SpectrumFigures MeasureSpectrum(const Clip& c) {
    SpectrumFigures f;
    size_t n = 1;
    while (n < c.s.size() * 4) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < c.s.size(); ++i) a[i] = c.s[i];
    Fft(a);
    const double hz = double(c.rate) / double(n);
    std::vector<double> p(n / 2);
    double total = 0, band = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        p[k] = std::norm(a[k]);
        total += p[k];
        if (k * hz >= 600 && k * hz <= 4000) band += p[k];
    }
    std::vector<size_t> maxima;
    for (size_t k = 2; k + 1 < n / 2; ++k)
        if (p[k] >= p[k - 1] && p[k] >= p[k + 1]) maxima.push_back(k);
    std::sort(maxima.begin(), maxima.end(), [&](size_t x, size_t y) { return p[x] > p[y]; });
    std::vector<size_t> peaks;
    for (size_t k : maxima) {
        bool apart = true;
        for (size_t q : peaks) apart = apart && std::fabs(double(k) - double(q)) > 0.1 * double(std::max(k, q));
        if (apart) peaks.push_back(k);
        if (peaks.size() == 5) break;
    }
    double inPeaks = 0;
    for (size_t k : peaks) {
        const size_t w = size_t(std::max(0.02 * double(k) * hz, 25.0) / hz);
        for (size_t j = k > w ? k - w : 1; j <= k + w && j < n / 2; ++j) inPeaks += p[j];
        f.peaksHz.push_back(double(k) * hz);
    }
    f.bandShare = band / total;
    f.partialShare = inPeaks / total;
    return f;
}

TEST(TileClick, IsANoiseBurstWithAWoodyBody) {
    Clip c = LoadClip(kEffectFiles[EFFECT_TAN]);
    ASSERT_FALSE(c.s.empty());
    SpectrumFigures f = MeasureSpectrum(c);
    if (PrintFigures()) {
        std::printf("TAN.WAV: %.3f s, rms %.1f dBFS, peak %.1f dBFS, 0.6-4 kHz %.0f %%, five narrow peaks %.0f %% at",
                    double(c.s.size()) / c.rate, RmsDb(c), PeakDb(c), 100 * f.bandShare, 100 * f.partialShare);
        for (double hz : f.peaksHz) std::printf(" %.0f", hz);
        std::printf(" Hz\n");
    }
    EXPECT_GE(f.bandShare, 0.75);
    EXPECT_LE(f.partialShare, 0.5);
}

TEST(SoundEnds, NoSoundStopsOrEntersWithAClick) {
    // Every sound dies away: its last millisecond under -40 dBFS. A voice
    // fades in, its first millisecond 20 dB under its peak; the effects are
    // struck, so their attack is sudden by design.
    auto check = [](const char* file, bool fadesIn) {
        SCOPED_TRACE(file);
        Clip c = LoadClip(file);
        ASSERT_GT(c.s.size(), size_t(c.rate / 50));
        const size_t ms = size_t(c.rate / 1000);
        double head = 0, tail = 0;
        for (size_t i = 0; i < ms; ++i) {
            head = std::max(head, std::fabs(c.s[i]));
            tail = std::max(tail, std::fabs(c.s[c.s.size() - 1 - i]));
        }
        EXPECT_LT(Db(tail), -40.0);
        if (fadesIn) {
            EXPECT_LT(Db(head), PeakDb(c) - 20.0);
        }
    };
    for (const char* file : kEffectFiles) check(file, false);
    for (auto& call : kVoiceFiles)
        for (const char* file : call) check(file, true);
}

}  // namespace
