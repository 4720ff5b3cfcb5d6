// Measures of the generated tunes taken from their MIDI data alone (no
// synthesis): how long a tune runs before it repeats, how far the melody
// stands over its accompaniment, how the melody's dynamics move, whether the
// timing breathes, and whether the drums vary and can be heard.
//
// Levels follow the General MIDI loudness curve, which FluidSynth's default
// modulators implement: velocity, channel volume (CC7) and expression (CC11)
// each attenuate by 40·log10(value/127) dB. The melody is the first
// instrument track of each tune, a convention of the composer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/catalogue/asset_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDrums = 9;

struct Note {
    int track = 0, channel = 0, pitch = 0, velocity = 0;
    uint32_t on = 0, off = 0;
    double levelDb = 0;  // velocity, CC7 and CC11 at the onset
};

struct Midi {
    int ppq = 480, beatsPerBar = 4;
    uint32_t endTick = 0;
    double seconds = 0;
    std::vector<Note> notes;
};

double Curve(int v) { return 40.0 * std::log10(std::max(v, 1) / 127.0); }

Midi Parse(const std::string& relative) {
    Midi m;
    std::ifstream in(fs::path(ASSET_DIR) / relative, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    auto u32 = [&](size_t o) { return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3]; };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") {
        ADD_FAILURE() << relative << " is not a MIDI file";
        return m;
    }
    const int ntracks = b[10] << 8 | b[11];
    m.ppq = b[12] << 8 | b[13];
    std::map<uint32_t, uint32_t> tempo{{0, 500000}};
    size_t pos = 8 + u32(4);
    for (int tr = 0; tr < ntracks && pos + 8 <= b.size(); ++tr) {
        const size_t end = std::min(b.size(), pos + 8 + u32(pos + 4));
        size_t p = pos + 8;
        uint32_t tick = 0;
        uint8_t status = 0;
        int volume[16], expression[16];
        std::fill(volume, volume + 16, 100);
        std::fill(expression, expression + 16, 127);
        std::map<std::pair<int, int>, std::vector<size_t>> sounding;
        auto var = [&] {
            uint32_t v = 0;
            while (p < end) {
                uint8_t c = b[p++];
                v = v << 7 | (c & 0x7f);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (p < end) {
            tick += var();
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                const uint8_t type = b[p++];
                const uint32_t len = var();
                if (type == 0x51) tempo[tick] = uint32_t(b[p]) << 16 | uint32_t(b[p + 1]) << 8 | b[p + 2];
                if (type == 0x58) m.beatsPerBar = b[p];
                if (type == 0x2F) m.endTick = std::max(m.endTick, tick);
                p += len;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                p += var();
                continue;
            }
            const int kind = status & 0xF0, ch = status & 0x0F;
            const int d1 = b[p++], d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : b[p++];
            if (kind == 0xB0 && d1 == 7) volume[ch] = d2;
            if (kind == 0xB0 && d1 == 11) expression[ch] = d2;
            if (kind == 0x90 && d2 > 0) {
                sounding[{ch, d1}].push_back(m.notes.size());
                m.notes.push_back({tr, ch, d1, d2, tick, tick, Curve(d2) + Curve(volume[ch]) + Curve(expression[ch])});
            } else if (kind == 0x80 || kind == 0x90) {
                auto& open = sounding[{ch, d1}];
                if (!open.empty()) {
                    m.notes[open.front()].off = tick;
                    open.erase(open.begin());
                }
            }
        }
        pos = end;
    }
    uint32_t last = 0, us = 500000;
    for (auto [tick, v] : tempo) {
        if (tick > m.endTick) break;
        m.seconds += double(tick - last) / m.ppq * us / 1e6;
        last = tick;
        us = v;
    }
    m.seconds += double(m.endTick - last) / m.ppq * us / 1e6;
    return m;
}

bool IsLead(const Note& n) { return n.track == 1; }
bool IsBacking(const Note& n) { return n.track != 1 && n.channel != kDrums; }

double PowerSum(const std::vector<const Note*>& notes) {
    double p = 0;
    for (const Note* n : notes) p += std::pow(10.0, n->levelDb / 10);
    return p;
}

// The melody's level over the pitched accompaniment sounding with it, in dB:
// both summed as power over every sixteenth in which the melody sounds.
double LeadOverBacking(const Midi& m) {
    const uint32_t step = uint32_t(m.ppq / 4);
    double lead = 0, backing = 0;
    for (uint32_t t = 0; t < m.endTick; t += step) {
        std::vector<const Note*> l, a;
        for (const Note& n : m.notes) {
            if (n.on > t || t >= n.off) continue;
            if (IsLead(n)) l.push_back(&n);
            else if (IsBacking(n)) a.push_back(&n);
        }
        if (l.empty()) continue;
        lead += PowerSum(l);
        backing += PowerSum(a);
    }
    return backing > 0 ? 10 * std::log10(lead / backing) : 99;
}

// Share of melody onsets at or above every accompaniment pitch sounding then.
double LeadOnTop(const Midi& m) {
    int top = 0, all = 0;
    for (const Note& n : m.notes) {
        if (!IsLead(n)) continue;
        ++all;
        bool over = true;
        for (const Note& a : m.notes)
            if (IsBacking(a) && a.on <= n.on && n.on < a.off && a.pitch > n.pitch) over = false;
        top += over;
    }
    return all ? double(top) / all : 0;
}

double VelocitySpread(const Midi& m) {
    double sum = 0, sq = 0;
    int n = 0;
    for (const Note& x : m.notes)
        if (IsLead(x)) {
            sum += x.velocity;
            sq += double(x.velocity) * x.velocity;
            ++n;
        }
    if (!n) return 0;
    double mean = sum / n;
    return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

// Every onset's distance in ticks from the nearest sixteenth or eighth-note
// triplet, the grid the tunes are written on.
struct Timing {
    double offGrid = 0;  // share of onsets not on that grid
    uint32_t largest = 0;
};
Timing TimingOf(const Midi& m) {
    const uint32_t grid = uint32_t(m.ppq / 12);
    int off = 0, all = 0;
    Timing t;
    for (const Note& n : m.notes) {
        uint32_t d = std::min(n.on % grid, grid - n.on % grid);
        ++all;
        off += d != 0;
        t.largest = std::max(t.largest, d);
    }
    t.offGrid = all ? double(off) / all : 0;
    return t;
}

// Each bar's drum pattern as its hits on the triplet-and-sixteenth grid,
// so that timing offsets do not make bars differ.
std::vector<std::set<std::pair<uint32_t, int>>> DrumBars(const Midi& m) {
    const uint32_t bar = uint32_t(m.ppq * m.beatsPerBar), grid = uint32_t(m.ppq / 12);
    std::vector<std::set<std::pair<uint32_t, int>>> bars((m.endTick + bar - 1) / bar);
    for (const Note& n : m.notes) {
        if (n.channel != kDrums) continue;
        uint32_t at = (n.on + grid / 2) / grid * grid;
        if (at / bar < bars.size()) bars[at / bar].insert({at % bar, n.pitch});
    }
    return bars;
}

// Power mean of the onset levels of the notes that pass `pick`, in dB.
template <class Pick>
double MeanOnsetLevel(const Midi& m, Pick pick) {
    double p = 0;
    int n = 0;
    for (const Note& x : m.notes)
        if (pick(x)) {
            p += std::pow(10.0, x.levelDb / 10);
            ++n;
        }
    return n ? 10 * std::log10(p / n) : -99;
}

struct Measures {
    double seconds = 0, leadDb = 0, leadOnTop = 0, velocitySpread = 0;
    Timing timing;
    size_t drumBars = 0, distinctDrumBars = 0, commonestDrumBar = 0;
    bool fillBeforeLoop = false;
    double drumsOverBackingDb = -99;
};

Measures Measure(const Midi& m) {
    Measures r;
    r.seconds = m.seconds;
    r.leadDb = LeadOverBacking(m);
    r.leadOnTop = LeadOnTop(m);
    r.velocitySpread = VelocitySpread(m);
    r.timing = TimingOf(m);
    auto bars = DrumBars(m);
    std::map<std::set<std::pair<uint32_t, int>>, size_t> counts;
    for (auto& b : bars)
        if (!b.empty()) ++counts[b], ++r.drumBars;
    r.distinctDrumBars = counts.size();
    for (auto& [pattern, n] : counts) r.commonestDrumBar = std::max(r.commonestDrumBar, n);
    if (!bars.empty() && !bars.back().empty()) r.fillBeforeLoop = counts[bars.back()] < r.commonestDrumBar;
    if (r.drumBars)
        r.drumsOverBackingDb = MeanOnsetLevel(m, [](const Note& n) { return n.channel == kDrums; }) -
                               MeanOnsetLevel(m, IsBacking);
    return r;
}

// The figures behind the checks below, for the record.
TEST(TuneMeasures, Table) {
    std::printf("%-22s %7s %8s %7s %7s %9s %6s %14s %9s %9s\n", "tune", "seconds", "lead dB", "on top", "vel sd",
                "off grid", "max d", "distinct bars", "commonest", "drums dB");
    for (const TuneEntry& tune : kTunes) {
        Measures r = Measure(Parse(tune.file));
        std::printf("%-22s %7.1f %8.1f %6.0f%% %7.1f %8.0f%% %6u %7zu of %-3zu %9zu %9.1f\n", tune.file, r.seconds,
                    r.leadDb, 100 * r.leadOnTop, r.velocitySpread, 100 * r.timing.offGrid, r.timing.largest,
                    r.distinctDrumBars, r.drumBars, r.commonestDrumBar, r.drumsOverBackingDb);
    }
}

TEST(TuneMeasures, TheGameTuneRunsTwoAndAHalfMinutesBeforeItRepeats) {
    Measures r = Measure(Parse(kTunes[MUSIC_GAME].file));
    EXPECT_GE(r.seconds, 140);
    EXPECT_LE(r.seconds, 160);
}

// The melody carries every tune: louder than everything accompanying it
// (the soundfont's instruments differ in loudness, so the margin here is a
// guard against burying it, not a mix), and in the game tune above it in
// pitch too, so no chord masks it.
TEST(TuneMeasures, TheMelodyStandsOverItsAccompaniment) {
    for (const TuneEntry& tune : kTunes) {
        SCOPED_TRACE(tune.file);
        EXPECT_GE(Measure(Parse(tune.file)).leadDb, 2.0);
    }
    EXPECT_GE(Measure(Parse(kTunes[MUSIC_GAME].file)).leadOnTop, 0.9);
}

// Phrased dynamics and a player's timing: velocities that move, onsets a
// few milliseconds either side of where they are written, never a sloppy one.
TEST(TuneMeasures, MelodiesArePhrasedAndTheTimingBreathes) {
    for (const TuneEntry& tune : kTunes) {
        SCOPED_TRACE(tune.file);
        Measures r = Measure(Parse(tune.file));
        EXPECT_GE(r.velocitySpread, 5.0);
        EXPECT_LE(r.velocitySpread, 20.0) << "calm music: no wild swings";
        EXPECT_GE(r.timing.offGrid, 0.5);
        EXPECT_LE(r.timing.largest, 15u) << "at most a thirty-second of a beat off";
    }
}

// Drums vary from bar to bar and fill at the end of the loop; in the game
// tune they are heard, not guessed.
TEST(TuneMeasures, DrumsVaryAndTheGameTuneHearsThem) {
    for (const TuneEntry& tune : kTunes) {
        Measures r = Measure(Parse(tune.file));
        if (!tune.looped || r.drumBars < 8) continue;
        SCOPED_TRACE(tune.file);
        EXPECT_GE(r.distinctDrumBars, 4u);
        EXPECT_LE(r.commonestDrumBar * 4, r.drumBars * 3) << "one bar pattern plays at most three bars in four";
        EXPECT_TRUE(r.fillBeforeLoop);
    }
    Measures game = Measure(Parse(kTunes[MUSIC_GAME].file));
    EXPECT_GE(game.drumsOverBackingDb, -3.0);
}

}  // namespace
