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
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/catalogue/asset_catalogue.h"
#include "asset_files.h"

namespace fs = std::filesystem;

namespace {

using namespace asset_files;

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

// The notes with their levels; a note-off ends the earliest open note of its
// pitch on the track.
Midi Parse(const std::string& relative) {
    const MidiFile f = ReadMidi(fs::path(ASSET_DIR) / relative);
    Midi m;
    m.ppq = f.ppq;
    m.beatsPerBar = f.beatsPerBar;
    m.endTick = f.endTick;
    m.seconds = f.seconds;
    int track = -1;
    int volume[16], expression[16];
    std::map<std::pair<int, int>, std::vector<size_t>> sounding;
    for (const MidiMessage& e : f.messages) {
        if (e.track != track) {  // controllers and open notes belong to their track
            track = e.track;
            std::fill(volume, volume + 16, 100);
            std::fill(expression, expression + 16, 127);
            sounding.clear();
        }
        const int ch = e.channel;
        if (e.kind == 0xB0 && e.d1 == 7) volume[ch] = e.d2;
        if (e.kind == 0xB0 && e.d1 == 11) expression[ch] = e.d2;
        if (e.kind == 0x90 && e.d2 > 0) {
            sounding[{ch, e.d1}].push_back(m.notes.size());
            m.notes.push_back(
                {e.track, ch, e.d1, e.d2, e.tick, e.tick, Curve(e.d2) + Curve(volume[ch]) + Curve(expression[ch])});
        } else if (e.kind == 0x80 || e.kind == 0x90) {
            auto& open = sounding[{ch, e.d1}];
            if (!open.empty()) {
                m.notes[open.front()].off = e.tick;
                open.erase(open.begin());
            }
        }
    }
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
