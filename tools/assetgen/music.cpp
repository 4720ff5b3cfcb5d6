// The six tunes, composed here as note lists and written as Standard MIDI
// Files with General MIDI instruments. Looped tunes end exactly on a bar
// line and lead back into their first bar. Each tune's first track carries
// its melody, mixed to stand over the rest; every track plays a little
// loose, as players do, and the drums fill where phrases end.
#include "midi.h"
#include "output.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// General MIDI programs (0-based) and drum keys used below.
enum Program {
    kPiano = 0, kEPiano2 = 5, kGlock = 9, kVibes = 11, kMarimba = 12, kNylon = 24, kJazzGuitar = 26, kAcBass = 32,
    kFingerBass = 33, kFretless = 35, kSynthBass = 38, kPizz = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49,
    kTimpani = 47, kTrumpet = 56, kHorn = 60, kBrass = 61, kOboe = 68, kClarinet = 71, kFlute = 73,
    kShakuhachi = 77, kWarmPad = 89, kKoto = 107
};
enum Drum {
    kKick = 36, kStick = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kPedalHat = 44, kOpenHat = 46, kLowTom = 45,
    kMidTom = 47, kHighTom = 50, kCrash = 49, kRide = 51, kTambourine = 54, kCabasa = 69, kShaker = 70,
    kTriangle = 81
};

// Chords per bar, each lasting `beats`.
struct Bar {
    const char* chord;
    double beats;
};

std::vector<Bar> Bars(std::initializer_list<const char*> chords, double beats) {
    std::vector<Bar> v;
    for (const char* c : chords) v.push_back({c, beats});
    return v;
}

double Total(const std::vector<Bar>& bars) {
    double t = 0;
    for (const Bar& b : bars) t += b.beats;
    return t;
}

std::vector<Bar> Join(std::initializer_list<std::vector<Bar>> parts) {
    std::vector<Bar> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// A melody must fill its bars exactly, or the loop would stumble.
void Fits(double end, double total, const char* tune) {
    if (end != total) throw std::runtime_error(std::string(tune) + ": melody and chords differ in length");
}

void Pad(Song& s, int t, const std::vector<Bar>& bars, int octave, int vel, double start = 0) {
    double b = start;
    for (const Bar& bar : bars) {
        for (int p : Song::Chord(bar.chord, octave)) s.Note(t, b, bar.beats - 0.05, p, vel);
        b += bar.beats;
    }
}

// The chord's upper tones (a triad keeps its root), each moved by octaves
// into low..high: a close voicing that stays under the melody and clear of
// the bass.
std::vector<int> Voicing(const std::string& chord, int low, int high) {
    std::vector<int> tones = Song::Chord(chord, 4), out;
    for (size_t k = tones.size() > 3 ? 1 : 0; k < tones.size(); ++k) {
        int p = low + ((tones[k] - low) % 12 + 12) % 12;
        if (p <= high && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Broken chords: `pattern` indexes the chord tones (10+ = an octave up),
// one step every `step` beats.
void Arpeggio(Song& s, int t, const std::vector<Bar>& bars, int octave, const std::vector<int>& pattern, double step,
              int vel, double gate = 1.6, double start = 0) {
    double b = start;
    for (const Bar& bar : bars) {
        std::vector<int> tones = Song::Chord(bar.chord, octave);
        int n = 0;
        for (double x = 0; x < bar.beats - 1e-9; x += step, ++n) {
            int idx = pattern[size_t(n) % pattern.size()];
            int p = tones[size_t(idx % 10) % tones.size()] + 12 * (idx / 10);
            int v = vel + ((n % 4 == 0) ? 8 : 0);
            s.Note(t, b + x, std::min(step * gate, bar.beats - x), p, v);
        }
        b += bar.beats;
    }
}

enum class BassLine {
    kRootFifth,  // root on the downbeat, fifth halfway, the octave as a pickup
    kWalking,    // root, third, fifth and a step into the next chord
    kBossa,      // root and fifth in the dotted bossa rhythm
    kTwoFeel,    // root and fifth in half notes
};

// The bass of bars[from..to), with the whole list at hand so the last bar
// of a section walks into the next section's chord.
void Bass(Song& s, int t, const std::vector<Bar>& bars, int octave, int vel, BassLine line, size_t from = 0,
          size_t to = SIZE_MAX) {
    double b = 0;
    for (size_t i = 0; i < from; ++i) b += bars[i].beats;
    for (size_t i = from; i < std::min(to, bars.size()); ++i) {
        std::vector<int> tones = Song::Chord(bars[i].chord, octave);
        std::vector<int> next = Song::Chord(bars[(i + 1) % bars.size()].chord, octave);
        int root = tones[0], fifth = tones[2] - (tones[2] - root > 7 ? 12 : 0);
        double len = bars[i].beats;
        if (len < 4) line = BassLine::kRootFifth;
        switch (line) {
        case BassLine::kWalking: {
            int approach = next[0] + ((next[0] > root) ? -1 : 1);
            int walk[4] = {root, tones[1], fifth, approach};
            for (int k = 0; k < 4; ++k) s.Note(t, b + k, 0.9, walk[k], vel - (k % 2) * 8);
            break;
        }
        case BassLine::kBossa:
            s.Note(t, b, 1.4, root, vel);
            s.Note(t, b + 1.5, 0.45, fifth, vel - 12);
            s.Note(t, b + 2, 1.4, fifth, vel - 4);
            s.Note(t, b + 3.5, 0.45, root, vel - 14);
            break;
        case BassLine::kTwoFeel:
            s.Note(t, b, 1.9, root, vel);
            s.Note(t, b + 2, 1.9, fifth, vel - 8);
            break;
        case BassLine::kRootFifth:
            s.Note(t, b, len / 2 - 0.1, root, vel);
            s.Note(t, b + len / 2, len / 2 - 0.6, fifth, vel - 8);
            s.Note(t, b + len - 0.5, 0.45, root + 12, vel - 16);
            break;
        }
        b += len;
    }
}

void Hit(Song& s, int t, double beat, int key, int vel) { s.Note(t, beat, 0.15, key, vel); }

// A drum figure (a fill, a turn) in the bar starting at `bar`.
struct Stroke {
    double at;  // beats into the bar
    int key, vel;
};
void Figure(Song& s, int t, double bar, std::initializer_list<Stroke> strokes) {
    for (const Stroke& k : strokes) Hit(s, t, bar + k.at, k.key, k.vel);
}

// ---- title: calm, in the D yo-pentatonic, shakuhachi over koto ----
std::vector<uint8_t> Title() {
    Song s(76);
    const auto bars = Bars({"Dadd9", "Bm7", "Gmaj7", "A7sus4", "Dadd9", "F#m7", "Gmaj7", "Asus4", "Em7", "F#m7",
                            "Gmaj7", "D", "Em7", "Gmaj7", "Asus4", "Dadd9"},
                           4);
    int flute = s.AddTrack("shakuhachi", 0, kShakuhachi, 100, 58, 70);
    int koto = s.AddTrack("koto", 1, kKoto, 90, 80, 50);
    int pad = s.AddTrack("strings", 2, kSlowStrings, 58, 40, 80);
    int bass = s.AddTrack("bass", 3, kFretless, 80, 64, 30);
    int chime = s.AddTrack("harp", 4, kHarp, 64, 30, 70);
    s.Humanize(flute, 0.02, 3, 0.008);
    s.Humanize(koto, 0.012, 5);
    s.Humanize(pad, 0.012, 3);
    s.Humanize(bass, 0.01, 4);
    s.Humanize(chime, 0.006, 3);
    double end = s.Melody(flute, 0,
             "A4:1.5 B4:.5 D5:2 F#5:1 E5:1 D5:1 B4:1 D5:3 B4:1 A4:4 | "
             "A4:1.5 B4:.5 D5:1 E5:1 F#5:1.5 A5:.5 F#5:1 E5:1 D5:1 E5:1 B4:2 E5:4 | "
             "E5:1 F#5:1 A5:2 F#5:1.5 E5:.5 C#5:2 D5:1 B4:1 D5:1 E5:1 F#5:4 | "
             "B5:1.5 A5:.5 F#5:1 E5:1 D5:1.5 E5:.5 B4:2 A4:1 B4:1 E5:2 D5:4",
             88, 0, 0.97);
    Fits(end, Total(bars), "title");
    Arpeggio(s, koto, bars, 4, {0, 2, 10, 1, 12, 2, 11, 2}, 0.5, 58, 2.5);
    Pad(s, pad, bars, 3, 46);
    Bass(s, bass, bars, 2, 70, BassLine::kRootFifth);
    // a harp glissando closing each eight bars, into the repeat
    for (double at : {28.0, 60.0}) s.Melody(chime, at + 2, "D5:.25 E5:.25 F#5:.25 A5:.25 B5:.25 D6:.25 E6:.25 F#6:.25", 52, 0, 3);
    return s.Bytes(Total(bars));
}

// ---- opponent selection: light and bouncy, F major ----
void SelectionDrums(Song& s, int t, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        const double b = bar * 4.0;
        const bool fill = bar % 8 == 7, turn = bar % 4 == 3 && !fill, late = bar >= 8;
        if (bar % 8 == 0) Hit(s, t, b, kCrash, 66);
        Hit(s, t, b, kKick, 72);
        Hit(s, t, b + 2, kKick, 62);
        if (bar % 2) Hit(s, t, b + 2.5, kKick, 48);
        Hit(s, t, b + 1, kStick, 62);
        if (!fill) Hit(s, t, b + 3, kStick, 66);
        // hats on the beat; off the beat the shaker, brighter tambourine in the second half
        for (int k = 0; k < (fill ? 6 : 8); ++k) {
            if (k % 2 == 0) Hit(s, t, b + 0.5 * k, kClosedHat, k % 4 == 0 ? 60 : 50);
            else Hit(s, t, b + 0.5 * k, late ? kTambourine : kShaker, late ? 34 : 46);
        }
        if (turn) Figure(s, t, b, {{3.5, kStick, 42}, {3.75, kStick, 50}});
        if (fill) Figure(s, t, b, {{3, kSnare, 58}, {3.25, kSnare, 46}, {3.5, kMidTom, 62}, {3.75, kLowTom, 70}});
    }
}

std::vector<uint8_t> Selection() {
    Song s(116);
    const auto bars = Bars({"F", "Dm7", "Gm7", "C7", "F", "Am7", "Bb", "C7", "Bb", "C", "Am7", "Dm7", "Gm7", "C7",
                            "F", "C7"},
                           4);
    int lead = s.AddTrack("flute", 0, kFlute, 100, 70, 40);
    int mar = s.AddTrack("marimba", 1, kMarimba, 80, 44, 30);
    int pizz = s.AddTrack("pizzicato", 2, kPizz, 70, 84, 40);
    int bass = s.AddTrack("bass", 3, kAcBass, 88, 64, 20);
    int drums = s.AddTrack("drums", 9, 0, 84, 64, 30);
    s.Humanize(lead, 0.018, 3, 0.004);
    s.Humanize(mar, 0.012, 5);
    s.Humanize(pizz, 0.012, 5);
    s.Humanize(bass, 0.01, 4);
    s.Humanize(drums, 0.01, 5);
    double end = s.Melody(lead, 0,
             "C5:.5 F5:.5 A5:.5 G5:.5 F5:1 C5:1 D5:.5 F5:.5 A5:1 G5:.5 F5:.5 D5:1 "
             "Bb4:.5 D5:.5 G5:1 F5:.5 E5:.5 D5:.5 E5:.5 C5:3 r:1 | "
             "C5:.5 F5:.5 A5:.5 G5:.5 F5:1 A5:1 C6:.5 A5:.5 G5:.5 E5:.5 C5:2 "
             "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 G5:2 E5:1 r:1 | "
             "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 "
             "A5:.5 G5:.5 E5:1 C5:1 E5:1 F5:.5 E5:.5 D5:1 A4:1 C5:1 | "
             "Bb4:.5 D5:.5 G5:1 F5:.5 E5:.5 D5:.5 C5:.5 E5:.5 G5:.5 Bb5:1 A5:.5 G5:.5 E5:1 "
             "F5:2 A5:1 r:1 C5:.5 D5:.5 E5:.5 G5:.5 Bb5:1 G5:1",
             90, 0, 0.8);
    Fits(end, Total(bars), "selection");
    Arpeggio(s, mar, bars, 4, {0, 1, 2, 1, 10, 2, 1, 2}, 0.5, 54, 0.9);
    for (size_t i = 0; i < bars.size(); ++i)
        for (int beat : {1, 3})
            for (int p : Song::Chord(bars[i].chord, 4)) s.Note(pizz, i * 4.0 + beat, 0.3, p, beat == 1 ? 56 : 50);
    Bass(s, bass, bars, 2, 84, BassLine::kWalking);
    SelectionDrums(s, drums, int(bars.size()));
    return s.Bytes(Total(bars));
}

// ---- the game: a quiet bossa in A minor with a lighter middle in F ----
// Sections of eight bars: A B A' C, the middle D D', then B' back into A;
// 56 bars at 90, about two and a half minutes before it repeats.
void GameDrums(Song& s, int t, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        const double b = bar * 4.0;
        const int section = bar / 8, inSection = bar % 8;
        // the middle sits back in a two-feel until the second half of D'
        const bool light = section == 4 || (section == 5 && inSection < 4);
        const bool fill = inSection == 7, turn = inSection == 3;
        if (inSection == 0) Hit(s, t, b, kCrash, section == 4 ? 40 : 50);
        if (light) {
            Hit(s, t, b, kKick, 66);
            Hit(s, t, b + 2.5, kKick, 48);
            Hit(s, t, b + 3, kStick, 74);
            for (int k = 0; k < 4; ++k) Hit(s, t, b + k, k % 2 ? kPedalHat : kClosedHat, k % 2 ? 72 : 58);
            if (bar % 2) Hit(s, t, b + 1.5, kCabasa, 40);
        } else {
            Hit(s, t, b, kKick, 76);
            Hit(s, t, b + 1.5, kKick, 50);
            Hit(s, t, b + 2, kKick, 68);
            if (!fill) Hit(s, t, b + 3.5, kKick, 50);
            // the rim plays the clave over two bars
            const std::vector<double> clave = bar % 2 ? std::vector<double>{1, 2.5} : std::vector<double>{0, 1.5, 3};
            for (double at : clave)
                if (!fill || at < 2) Hit(s, t, b + at, kStick, 76);
            const int eighths = fill ? 5 : turn ? 7 : 8;  // the turn opens the last hat
            for (int k = 0; k < eighths; ++k) Hit(s, t, b + 0.5 * k, kClosedHat, k % 2 ? 56 : 76);
            // B and B' lift with a cabasa on the off-beats
            if (section == 1 || section == 6)
                for (int k = 1; k < eighths; k += 2) Hit(s, t, b + 0.5 * k, kCabasa, 44);
            if (bar % 4 == 1) Hit(s, t, b + 2.75, kSnare, 30);  // a ghost note
        }
        if (turn) Figure(s, t, b, {{3.25, kStick, 44}, {3.5, kOpenHat, 62}, {3.75, kStick, 52}});
        if (fill)
            Figure(s, t, b,
                   {{2.5, kSnare, 50}, {2.75, kSnare, 40}, {3, kHighTom, 56}, {3.25, kHighTom, 46}, {3.5, kMidTom, 58},
                    {3.75, kLowTom, 64}});
    }
}

std::vector<uint8_t> Game() {
    Song s(90);
    const auto a = Bars({"Am9", "Dm9", "G9", "Cmaj7", "Fmaj7", "Bm7b5", "E7", "Am7"}, 4);
    const auto b = Bars({"Fmaj7", "G6", "Em7", "Am7", "Dm7", "G7", "Cmaj7", "E7"}, 4);
    const auto c = Bars({"Dm7", "Em7", "Fmaj7", "G7", "Am7", "Fmaj7", "Bm7b5", "E7"}, 4);
    const auto d = Bars({"Fmaj7", "Em7", "Dm7", "Cmaj7", "Bbmaj7", "Am7", "Gm7", "C7"}, 4);
    const auto d2 = Bars({"Fmaj7", "Dm7", "Bbmaj7", "C7", "Am7", "Dm7", "Gm7", "C7sus4"}, 4);
    const auto bars = Join({a, b, a, c, d, d2, b});
    constexpr double kSection = 32;  // beats
    int lead = s.AddTrack("jazz guitar", 0, kJazzGuitar, 104, 60, 45);
    int ep = s.AddTrack("electric piano", 1, kEPiano2, 96, 44, 45, 30);
    int bass = s.AddTrack("bass", 2, kAcBass, 86, 64, 20);
    int pad = s.AddTrack("strings", 3, kSlowStrings, 82, 84, 80);
    int drums = s.AddTrack("drums", 9, 0, 112, 64, 35);
    s.Humanize(lead, 0.016, 3, 0.01);  // a touch behind the beat
    s.Humanize(ep, 0.012, 4);
    s.Humanize(bass, 0.008, 4);
    s.Humanize(pad, 0.012, 3);
    s.Humanize(drums, 0.01, 6);

    // The melody: a guitar, with a clarinet singing the middle.
    const std::string melodyA =
        "r:1 E5:.5 G5:.5 A5:1 C6:1 B5:1 A5:.5 F5:.5 D5:2 r:1 D5:.5 F5:.5 G5:1 B5:1 E5:4 | "
        "r:1 A4:.5 C5:.5 E5:1 A5:1 F5:1.5 A5:.5 D6:2 B5:1 G#5:1 E5:1 D5:1 C5:4";
    const std::string melodyA2 =
        "r:.5 E5:.5 G5:.5 A5:.5 C6:1.5 B5:.5 A5:1 F5:.5 E5:.5 D5:2 r:.5 B4:.5 D5:.5 F5:.5 A5:1 G5:1 E5:3 r:1 | "
        "r:.5 C5:.5 F5:.5 A5:.5 C6:1 E6:1 D6:1.5 C6:.5 B5:1 A5:1 G#5:1 B5:1 D6:1 B5:.5 G#5:.5 A5:4";
    const std::string melodyB =
        "A5:1.5 G5:.5 E5:1 C5:1 D5:1.5 E5:.5 B4:2 G5:1 F#5:.5 E5:.5 B4:2 C5:1 E5:1 A5:2 | "
        "F5:1.5 E5:.5 D5:1 A4:1 B4:1 D5:1 G5:1 F5:1 E5:3 G5:1 G#5:2 B5:2";
    const std::string melodyC =
        "D5:1 F5:1 A5:1.5 G5:.5 E5:2 G5:1 B5:1 C6:1 A5:1 F5:1 E5:1 D5:1.5 B4:.5 D5:1 F5:1 | "
        "E5:1.5 C5:.5 A4:2 F5:1 A5:1 C6:2 B5:1 A5:1 F5:1 D5:1 E5:2 G#4:1 B4:1";
    const std::string melodyD =
        "E5:1.5 F5:.5 A5:2 G5:1.5 F5:.5 E5:1 D5:1 F5:1.5 E5:.5 D5:1 C5:1 E5:3 r:1 | "
        "D5:1.5 F5:.5 A5:1 Bb5:1 C6:2 G5:1 E5:1 F5:1.5 D5:.5 Bb4:1 D5:1 E5:2 G5:1 Bb5:1";
    const std::string melodyD2 =
        "A5:1.5 G5:.5 A5:1 C6:1 D6:2 C6:1 A5:1 Bb5:1.5 A5:.5 F5:1 D5:1 E5:2 r:1 G5:1 | "
        "A5:1.5 G5:.5 E5:1 C5:1 D5:1 F5:1 A5:1.5 G5:.5 F5:1.5 D5:.5 Bb4:1 C5:1 F5:2 G5:2";
    const std::string melodyB2 =
        "A5:1.5 G5:.5 E5:1 C6:1 B5:1.5 A5:.5 G5:1 E5:1 G5:1 F#5:.5 E5:.5 B4:1 D5:1 C5:1 E5:1 A5:1.5 G5:.5 | "
        "F5:1.5 E5:.5 D5:1 F5:1 B5:1 D6:1 B5:1 G5:1 E5:2 G5:1 B5:1 G#5:1 E5:1 D5:1 B4:1";
    double m = s.Melody(lead, 0, melodyA, 84, 0, 0.9);
    m = s.Melody(lead, m, melodyB, 88, 0, 0.9);
    m = s.Melody(lead, m, melodyA2, 86, 0, 0.9);
    m = s.Melody(lead, m, melodyC, 92, 0, 0.9);
    s.Program(lead, m - 0.05, kClarinet);  // just before, so an early first note is already a clarinet
    m = s.Melody(lead, m, melodyD, 74, 0, 0.96);
    m = s.Melody(lead, m, melodyD2, 80, 0, 0.96);
    s.Program(lead, m - 0.05, kJazzGuitar);
    Fits(s.Melody(lead, m, melodyB2, 90, 0, 0.9), Total(bars), "game");

    // Comping: close voicings under the melody; the bossa's push in the
    // outer sections, long soft chords in the middle.
    double at = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        const int section = int(i / 8);
        const std::vector<int> chord = Voicing(bars[i].chord, 55, 67);
        struct Stab {
            double at, len;
            int vel;
        };
        std::vector<Stab> stabs;
        if (section == 4 || section == 5) stabs = {{0, 3.9, 54}};
        else if (i % 2 == 0) stabs = {{0, 1.2, 66}, {1.5, 0.45, 56}, {3, 0.9, 60}};
        else stabs = {{0.5, 0.9, 58}, {2, 1.2, 62}, {3.5, 0.45, 52}};
        for (const Stab& st : stabs)
            for (int p : chord) s.Note(ep, at + st.at, st.len, p, st.vel);
        at += bars[i].beats;
    }
    Bass(s, bass, bars, 2, 80, BassLine::kBossa, 0, 32);
    Bass(s, bass, bars, 2, 74, BassLine::kTwoFeel, 32, 40);
    Bass(s, bass, bars, 2, 76, BassLine::kWalking, 40, 48);
    Bass(s, bass, bars, 2, 80, BassLine::kBossa, 48, 56);
    // strings only under the bridge and the middle, and swelling into them
    for (size_t i = 24; i < 48; ++i)
        for (int p : Voicing(bars[i].chord, 53, 65)) s.Note(pad, double(i) * 4, 3.95, p, i < 32 ? 50 : 58);
    s.Controller(pad, 3 * kSection, 11, 90);
    s.Controller(pad, 4 * kSection, 11, 120);
    s.Controller(pad, 5.5 * kSection, 11, 100);
    GameDrums(s, drums, int(bars.size()));
    return s.Bytes(Total(bars));
}

// ---- tension after a riichi: D minor, driving, 16 bars ----
void TensionDrums(Song& s, int t, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        const double b = bar * 4.0;
        const bool fill = bar % 8 == 7, turn = bar % 4 == 3 && !fill, late = bar >= 8;
        if (bar % 8 == 0) Hit(s, t, b, kCrash, 80);
        Hit(s, t, b, kKick, 96);
        Hit(s, t, b + 1.5, kKick, 80);
        if (!fill) Hit(s, t, b + 2.5, kKick, 86);
        if (bar % 2 && !fill && !turn) Hit(s, t, b + 3.5, kKick, 70);
        Hit(s, t, b + 1, kSnare, 88);
        if (!fill) Hit(s, t, b + 3, kSnare, 92);
        for (int k = 0; k < (fill ? 4 : 8); ++k) {
            // the second half opens the hat on the last off-beat
            const bool open = late && k == 7;
            Hit(s, t, b + 0.5 * k, open ? kOpenHat : kClosedHat, open ? 64 : k % 2 ? 52 : 70);
        }
        if (turn) Figure(s, t, b, {{3, kMidTom, 84}, {3.5, kLowTom, 90}});
        if (fill)  // a snare roll into the toms
            Figure(s, t, b,
                   {{2, kSnare, 60}, {2.25, kSnare, 48}, {2.5, kSnare, 66}, {2.75, kSnare, 54}, {3, kHighTom, 84},
                    {3.25, kMidTom, 76}, {3.5, kLowTom, 90}, {3.75, kLowTom, 82}});
    }
}

std::vector<uint8_t> Tension() {
    Song s(144);
    const auto bars = Bars({"Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A7", "Bb", "C", "Dm", "Dm", "Gm", "Eb",
                            "A7sus4", "A7"},
                           4);
    int horn = s.AddTrack("brass", 0, kBrass, 124, 60, 40);
    int str = s.AddTrack("strings", 1, kStrings, 74, 80, 40);
    int bass = s.AddTrack("bass", 2, kSynthBass, 80, 64, 10);
    int timp = s.AddTrack("timpani", 3, kTimpani, 74, 50, 50);
    int drums = s.AddTrack("drums", 9, 0, 84, 64, 30);
    s.Humanize(horn, 0.014, 3);
    s.Humanize(str, 0.01, 5);
    s.Humanize(bass, 0.006, 4);
    s.Humanize(timp, 0.01, 4);
    s.Humanize(drums, 0.008, 5);
    double end = s.Melody(horn, 0,
             "D5:1.5 E5:.5 F5:1 A5:1 G5:1.5 F5:.5 E5:2 F5:1 D5:1 Bb4:1 D5:1 C#5:3 A4:1 | "
             "D5:1.5 E5:.5 F5:1 A5:1 D6!:2 C6:1 A5:1 Bb5:1 A5:1 G5:1 F5:1 E5:3 r:1 | "
             "F5:1.5 G5:.5 A5:2 G5:1.5 A5:.5 E5:2 F5:1 E5:1 D5:2 A5:2 F5:2 | "
             "G5:1 Bb5:1 D6!:1 Bb5:1 G5:2 Eb5:2 E5:2 D5:1 E5:1 C#5:2 E5:2",
             98, 0, 0.85);
    Fits(end, Total(bars), "tension");
    // staccato ostinato in eighths, under the brass: root, fifth, octave, fifth
    Arpeggio(s, str, bars, 3, {0, 2, 10, 2, 1, 2, 10, 2}, 0.5, 58, 0.45);
    double at = 0;
    for (const Bar& bar : bars) {
        int root = Song::Chord(bar.chord, 1)[0];
        for (int k = 0; k < 8; ++k) s.Note(bass, at + 0.5 * k, 0.35, root + (k == 6 ? 12 : 0), k % 2 ? 70 : 88);
        at += bar.beats;
    }
    for (int bar = 0; bar < 16; bar += 2) s.Note(timp, bar * 4.0, 1.0, Song::Chord(bars[size_t(bar)].chord, 2)[0], 90);
    TensionDrums(s, drums, int(bars.size()));
    return s.Bytes(Total(bars));
}

// ---- win display: a bright brass tune in C major, 16 bars ----
void WinDrums(Song& s, int t, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        const double b = bar * 4.0;
        const bool fill = bar % 8 == 7, turn = bar % 4 == 3 && !fill;
        if (bar % 8 == 0) Hit(s, t, b, kCrash, 86);
        Hit(s, t, b, kKick, 90);
        Hit(s, t, b + 2, kKick, 84);
        if (bar % 2) Hit(s, t, b + 2.5, kKick, 66);
        Hit(s, t, b + 1, kSnare, 80);
        if (!fill) Hit(s, t, b + 3, kSnare, 84);
        for (int k = 0; k < (fill ? 6 : 8); ++k) Hit(s, t, b + 0.5 * k, kClosedHat, k % 2 ? 48 : 64);
        Hit(s, t, b + 1, kTambourine, 50);
        if (!fill) Hit(s, t, b + 3, kTambourine, 50);
        if (turn) Hit(s, t, b + 3.5, kSnare, 56);
        if (fill) Figure(s, t, b, {{3, kHighTom, 78}, {3.25, kMidTom, 72}, {3.5, kMidTom, 80}, {3.75, kLowTom, 86}});
    }
}

std::vector<uint8_t> Win() {
    Song s(128);
    const auto bars = Bars({"C", "G", "Am", "F", "C", "F", "G", "G7", "F", "G", "Em", "Am", "Dm7", "G", "C", "G7"}, 4);
    int tpt = s.AddTrack("trumpet", 0, kTrumpet, 100, 64, 40);
    int str = s.AddTrack("strings", 1, kStrings, 64, 40, 60);
    int pno = s.AddTrack("piano", 2, kPiano, 68, 88, 30);
    int bass = s.AddTrack("bass", 3, kFingerBass, 84, 64, 10);
    int glk = s.AddTrack("glockenspiel", 4, kGlock, 50, 90, 60);
    int drums = s.AddTrack("drums", 9, 0, 82, 64, 30);
    s.Humanize(tpt, 0.014, 3);
    s.Humanize(str, 0.01, 3);
    s.Humanize(pno, 0.012, 5);
    s.Humanize(bass, 0.008, 4);
    s.Humanize(glk, 0.008, 3);
    s.Humanize(drums, 0.008, 5);
    const std::string tune =
        "E5:1 G5:1 C6:1.5 B5:.5 A5:1 G5:1 D5:2 C5:1 E5:1 A5:1.5 G5:.5 F5:1 A5:1 C6:2 | "
        "G5:1.5 E5:.5 G5:1 C6:1 A5:1 C6:1 F5:2 G5:1 A5:1 B5:1 D6:1 G5:4 | "
        "A5:1 C6:1 F5:1 A5:1 B5:1 D6:1 G5:2 G5:1 B5:1 E6:1.5 D6:.5 C6:1 A5:1 E5:2 | "
        "F5:1 A5:1 D6:1 C6:1 B5:1 A5:1 G5:1 F5:1 E5:1 G5:1 C6:2 D5:1 E5:1 F5:1 G5:1";
    Fits(s.Melody(tpt, 0, tune, 96, 0, 0.88), Total(bars), "win");
    s.Melody(glk, 0, tune, 40, 12, 0.5);
    Pad(s, str, bars, 4, 54);
    Arpeggio(s, pno, bars, 3, {0, 1, 2, 10, 2, 1, 10, 2}, 0.5, 52, 0.9);
    Bass(s, bass, bars, 2, 88, BassLine::kRootFifth);
    WinDrums(s, drums, int(bars.size()));
    return s.Bytes(Total(bars));
}

// ---- drawn deal: a short falling phrase that comes to rest unresolved ----
std::vector<uint8_t> DrawJingle() {
    Song s(96);
    int vib = s.AddTrack("vibraphone", 0, kVibes, 100, 60, 70);
    int str = s.AddTrack("strings", 1, kSlowStrings, 74, 64, 80);
    int bass = s.AddTrack("bass", 2, kFretless, 84, 64, 40);
    int tri = s.AddTrack("triangle", 9, 0, 70, 80, 60);
    s.Humanize(vib, 0.016, 3);
    s.Humanize(str, 0.012, 3);
    s.Humanize(bass, 0.01, 3);
    // falling away: the run spoken, the close let go
    double m = s.Melody(vib, 0, "E5:.5 D5:.5 C5:.5 A4:.5", 92, 0, 1.6);
    s.Melody(vib, m, "B4:1 G4:1 A4:4", 74, 0, 1.6);
    for (int p : Song::Chord("Fmaj7", 3)) s.Note(str, 0, 2, p, 60);
    for (int p : Song::Chord("Em7", 3)) s.Note(str, 2, 2, p, 56);
    for (int p : Song::Chord("Dm9", 3)) s.Note(str, 4, 3.9, p, 52);
    s.Note(bass, 0, 2, Song::Pitch("F2"), 76);
    s.Note(bass, 2, 2, Song::Pitch("E2"), 72);
    s.Note(bass, 4, 3.9, Song::Pitch("D2"), 70);
    s.Note(tri, 4, 1, kTriangle, 60);
    return s.Bytes(8);
}

}  // namespace

void MakeMusic(Output& out) {
    out.SaveBytes(kTunes[MUSIC_TITLE].file, Title());
    out.SaveBytes(kTunes[MUSIC_SELECTION].file, Selection());
    out.SaveBytes(kTunes[MUSIC_GAME].file, Game());
    out.SaveBytes(kTunes[MUSIC_TENSION].file, Tension());
    out.SaveBytes(kTunes[MUSIC_WIN].file, Win());
    out.SaveBytes(kTunes[MUSIC_DRAW].file, DrawJingle());
}

}  // namespace assetgen
