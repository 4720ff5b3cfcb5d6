// The six tunes, composed here as note lists and written as Standard MIDI
// Files with General MIDI instruments. Looped tunes end exactly on a bar
// line and lead back into their first bar.
#include "midi.h"
#include "output.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// General MIDI programs (0-based) and drum keys used below.
enum Program {
    kPiano = 0, kEPiano = 4, kGlock = 9, kVibes = 11, kMarimba = 12, kNylon = 24, kAcBass = 32, kFingerBass = 33,
    kFretless = 35, kSynthBass = 38, kPizz = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49, kTimpani = 47,
    kTrumpet = 56, kHorn = 60, kBrass = 61, kOboe = 68, kClarinet = 71, kFlute = 73, kShakuhachi = 77,
    kWarmPad = 89, kKoto = 107
};
enum Drum {
    kKick = 36, kStick = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kPedalHat = 44, kOpenHat = 46, kLowTom = 45,
    kMidTom = 47, kCrash = 49, kRide = 51, kTambourine = 54, kShaker = 70, kTriangle = 81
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

void Pad(Song& s, int t, const std::vector<Bar>& bars, int octave, int vel, double start = 0) {
    double b = start;
    for (const Bar& bar : bars) {
        for (int p : Song::Chord(bar.chord, octave)) s.Note(t, b, bar.beats - 0.05, p, vel);
        b += bar.beats;
    }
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

// Bass: root on the downbeat, fifth halfway, an approach note at the end.
void Bass(Song& s, int t, const std::vector<Bar>& bars, int octave, int vel, bool walking, double start = 0) {
    double b = start;
    for (size_t i = 0; i < bars.size(); ++i) {
        std::vector<int> tones = Song::Chord(bars[i].chord, octave);
        std::vector<int> next = Song::Chord(bars[(i + 1) % bars.size()].chord, octave);
        int root = tones[0], fifth = tones[2] - (tones[2] - root > 7 ? 12 : 0);
        double len = bars[i].beats;
        if (walking && len >= 4) {
            int third = tones[1];
            int approach = next[0] + ((next[0] > root) ? -1 : 1);
            int line[4] = {root, third, fifth, approach};
            for (int k = 0; k < 4; ++k) s.Note(t, b + k, 0.9, line[k], vel - (k % 2) * 8);
        } else {
            s.Note(t, b, len / 2 - 0.1, root, vel);
            s.Note(t, b + len / 2, len / 2 - 0.6, fifth, vel - 8);
            s.Note(t, b + len - 0.5, 0.45, root + 12, vel - 16);
        }
        b += len;
    }
}

// A melody must fill its bars exactly, or the loop would stumble.
void Fits(double end, double total, const char* tune) {
    if (end != total) throw std::runtime_error(std::string(tune) + ": melody and chords differ in length");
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

// ---- title: calm, in the D yo-pentatonic, shakuhachi over koto ----
std::vector<uint8_t> Title() {
    Song s(76);
    const auto bars = Bars({"Dadd9", "Bm7", "Gmaj7", "A7sus4", "Dadd9", "F#m7", "Gmaj7", "Asus4", "Em7", "F#m7",
                            "Gmaj7", "D", "Em7", "Gmaj7", "Asus4", "Dadd9"},
                           4);
    int flute = s.AddTrack("shakuhachi", 0, kShakuhachi, 100, 58, 70);
    int koto = s.AddTrack("koto", 1, kKoto, 92, 80, 50);
    int pad = s.AddTrack("strings", 2, kSlowStrings, 64, 40, 80);
    int bass = s.AddTrack("bass", 3, kFretless, 84, 64, 30);
    int chime = s.AddTrack("harp", 4, kHarp, 70, 30, 70);
    double end = s.Melody(flute, 0,
             "A4:1.5 B4:.5 D5:2 F#5:1 E5:1 D5:1 B4:1 D5:3 B4:1 A4:4 "
             "A4:1.5 B4:.5 D5:1 E5:1 F#5:1.5 A5:.5 F#5:1 E5:1 D5:1 E5:1 B4:2 E5:4 "
             "E5:1 F#5:1 A5:2 F#5:1.5 E5:.5 C#5:2 D5:1 B4:1 D5:1 E5:1 F#5:4 "
             "B5:1.5 A5:.5 F#5:1 E5:1 D5:1.5 E5:.5 B4:2 A4:1 B4:1 E5:2 D5:4",
             84, 0, 0.97);
    Fits(end, Total(bars), "title");
    Arpeggio(s, koto, bars, 4, {0, 2, 10, 1, 12, 2, 11, 2}, 0.5, 62, 2.5);
    Pad(s, pad, bars, 3, 46);
    Bass(s, bass, bars, 2, 70, false);
    // a harp glissando closing each eight bars, into the repeat
    for (double at : {28.0, 60.0}) s.Melody(chime, at + 2, "D5:.25 E5:.25 F#5:.25 A5:.25 B5:.25 D6:.25 E6:.25 F#6:.25", 52, 0, 3);
    return s.Bytes(Total(bars));
}

// ---- opponent selection: light and bouncy, F major ----
std::vector<uint8_t> Selection() {
    Song s(116);
    const auto bars = Bars({"F", "Dm7", "Gm7", "C7", "F", "Am7", "Bb", "C7", "Bb", "C", "Am7", "Dm7", "Gm7", "C7",
                            "F", "C7"},
                           4);
    int lead = s.AddTrack("flute", 0, kFlute, 96, 70, 40);
    int mar = s.AddTrack("marimba", 1, kMarimba, 92, 44, 30);
    int pizz = s.AddTrack("pizzicato", 2, kPizz, 84, 84, 40);
    int bass = s.AddTrack("bass", 3, kAcBass, 96, 64, 20);
    int drums = s.AddTrack("drums", 9, 0, 80, 64, 30);
    double end = s.Melody(lead, 0,
             "C5:.5 F5:.5 A5:.5 G5:.5 F5:1 C5:1 D5:.5 F5:.5 A5:1 G5:.5 F5:.5 D5:1 "
             "Bb4:.5 D5:.5 G5:1 F5:.5 E5:.5 D5:.5 E5:.5 C5:3 r:1 "
             "C5:.5 F5:.5 A5:.5 G5:.5 F5:1 A5:1 C6:.5 A5:.5 G5:.5 E5:.5 C5:2 "
             "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 G5:2 E5:1 r:1 "
             "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 "
             "A5:.5 G5:.5 E5:1 C5:1 E5:1 F5:.5 E5:.5 D5:1 A4:1 C5:1 "
             "Bb4:.5 D5:.5 G5:1 F5:.5 E5:.5 D5:.5 C5:.5 E5:.5 G5:.5 Bb5:1 A5:.5 G5:.5 E5:1 "
             "F5:2 A5:1 r:1 C5:.5 D5:.5 E5:.5 G5:.5 Bb5:1 G5:1",
             88, 0, 0.8);
    Fits(end, Total(bars), "selection");
    Arpeggio(s, mar, bars, 4, {0, 1, 2, 1, 10, 2, 1, 2}, 0.5, 56, 0.9);
    for (size_t i = 0; i < bars.size(); ++i)
        for (int beat : {1, 3})
            for (int p : Song::Chord(bars[i].chord, 4)) s.Note(pizz, i * 4.0 + beat, 0.3, p, 56);
    Bass(s, bass, bars, 2, 84, true);
    for (int bar = 0; bar < 16; ++bar) {
        double b = bar * 4.0;
        s.Note(drums, b, 0.2, kKick, 70);
        s.Note(drums, b + 2, 0.2, kKick, 62);
        s.Note(drums, b + 1, 0.2, kStick, 58);
        s.Note(drums, b + 3, 0.2, kStick, 62);
        for (int k = 0; k < 8; ++k) s.Note(drums, b + 0.5 * k, 0.1, k % 2 ? kShaker : kClosedHat, k % 2 ? 40 : 50);
    }
    return s.Bytes(Total(bars));
}

// ---- the game: a quiet lounge groove in A minor, 32 bars (about 83 s) ----
std::vector<uint8_t> Game() {
    Song s(92);
    const auto a = Bars({"Am9", "Dm9", "G9", "Cmaj7", "Fmaj7", "Bm7b5", "E7", "Am7"}, 4);
    const auto b = Bars({"Fmaj7", "G6", "Em7", "Am7", "Dm7", "G7", "Cmaj7", "E7"}, 4);
    const auto c = Bars({"Dm7", "Em7", "Fmaj7", "G7", "Am7", "Fmaj7", "Bm7b5", "E7"}, 4);
    const auto bars = Join({a, b, a, c});
    int ep = s.AddTrack("electric piano", 0, kEPiano, 84, 50, 50, 30);
    int vib = s.AddTrack("vibraphone", 1, kVibes, 80, 78, 60);
    int bass = s.AddTrack("bass", 2, kAcBass, 92, 64, 20);
    int pad = s.AddTrack("pad", 3, kWarmPad, 50, 64, 80);
    int drums = s.AddTrack("drums", 9, 0, 70, 64, 40);
    // comping: chord stabs on 1 and the and of 2
    double at = 0;
    for (const Bar& bar : bars) {
        auto tones = Song::Chord(bar.chord, 3);
        for (double off : {0.0, 1.5, 3.0})
            for (size_t k = 1; k < tones.size(); ++k) s.Note(ep, at + off, off == 0 ? 1.2 : 0.8, tones[k], off == 0 ? 58 : 48);
        at += bar.beats;
    }
    Bass(s, bass, bars, 2, 80, true);
    Pad(s, pad, bars, 3, 34);
    const std::string melodyA =
        "r:1 E5:.5 G5:.5 A5:1 C6:1 B5:1 A5:.5 F5:.5 D5:2 r:1 D5:.5 F5:.5 G5:1 B5:1 E5:4 "
        "r:1 A4:.5 C5:.5 E5:1 A5:1 F5:1.5 A5:.5 D6:2 B5:1 G#5:1 E5:1 D5:1 C5:4 ";
    const std::string melodyB =
        "A5:1.5 G5:.5 E5:1 C5:1 D5:1.5 E5:.5 B4:2 G5:1 F#5:.5 E5:.5 B4:2 C5:1 E5:1 A5:2 "
        "F5:1.5 E5:.5 D5:1 A4:1 B4:1 D5:1 G5:1 F5:1 E5:3 G5:1 G#5:2 B5:2 ";
    const std::string melodyC =
        "D5:1 F5:1 A5:1.5 G5:.5 E5:2 G5:1 B5:1 C6:1 A5:1 F5:1 E5:1 D5:1.5 B4:.5 D5:1 F5:1 "
        "E5:1.5 C5:.5 A4:2 F5:1 A5:1 C6:2 B5:1 A5:1 F5:1 D5:1 E5:2 G#4:1 B4:1 ";
    double m = s.Melody(vib, 0, melodyA, 60, 0, 0.9);
    m = s.Melody(vib, m, melodyB, 64, 0, 0.9);
    m = s.Melody(vib, m, melodyA, 60, -12, 0.9);
    Fits(s.Melody(vib, m, melodyC, 62, 0, 0.9), Total(bars), "game");
    for (int bar = 0; bar < int(bars.size()); ++bar) {
        double bt = bar * 4.0;
        for (int k = 0; k < 4; ++k) {
            s.Note(drums, bt + k, 0.2, kRide, k % 2 ? 44 : 54);
            if (k == 1 || k == 3) s.Note(drums, bt + k + 0.66, 0.1, kRide, 36);
        }
        s.Note(drums, bt, 0.2, kKick, 52);
        s.Note(drums, bt + 2.5, 0.2, kKick, 40);
        s.Note(drums, bt + 1, 0.1, kPedalHat, 40);
        s.Note(drums, bt + 3, 0.1, kPedalHat, 40);
        if (bar % 4 == 3) s.Note(drums, bt + 3, 0.2, kStick, 48);
    }
    return s.Bytes(Total(bars));
}

// ---- tension after a riichi: D minor, driving, 16 bars ----
std::vector<uint8_t> Tension() {
    Song s(144);
    const auto bars = Bars({"Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A7", "Bb", "C", "Dm", "Dm", "Gm", "Eb",
                            "A7sus4", "A7"},
                           4);
    int horn = s.AddTrack("brass", 0, kBrass, 92, 60, 40);
    int str = s.AddTrack("strings", 1, kStrings, 96, 80, 40);
    int bass = s.AddTrack("bass", 2, kSynthBass, 96, 64, 10);
    int timp = s.AddTrack("timpani", 3, kTimpani, 90, 50, 50);
    int drums = s.AddTrack("drums", 9, 0, 84, 64, 30);
    double end = s.Melody(horn, 0,
             "D5:1.5 E5:.5 F5:1 A5:1 G5:1.5 F5:.5 E5:2 F5:1 D5:1 Bb4:1 D5:1 C#5:3 A4:1 "
             "D5:1.5 E5:.5 F5:1 A5:1 D6:2 C6:1 A5:1 Bb5:1 A5:1 G5:1 F5:1 E5:3 r:1 "
             "F5:1.5 G5:.5 A5:2 G5:1.5 A5:.5 E5:2 F5:1 E5:1 D5:2 A5:2 F5:2 "
             "G5:1 Bb5:1 D6:1 Bb5:1 G5:2 Eb5:2 E5:2 D5:1 E5:1 C#5:2 E5:2",
             84, 0, 0.85);
    Fits(end, Total(bars), "tension");
    // staccato ostinato in eighths: root, fifth, octave, fifth
    Arpeggio(s, str, bars, 4, {0, 2, 10, 2, 1, 2, 10, 2}, 0.5, 60, 0.45);
    double at = 0;
    for (const Bar& bar : bars) {
        int root = Song::Chord(bar.chord, 1)[0];
        for (int k = 0; k < 8; ++k) s.Note(bass, at + 0.5 * k, 0.35, root + (k == 6 ? 12 : 0), k % 2 ? 70 : 88);
        at += bar.beats;
    }
    for (int bar = 0; bar < 16; ++bar) {
        double b = bar * 4.0;
        s.Note(drums, b, 0.2, kKick, 96);
        s.Note(drums, b + 1.5, 0.2, kKick, 80);
        s.Note(drums, b + 2.5, 0.2, kKick, 86);
        s.Note(drums, b + 1, 0.2, kSnare, 88);
        s.Note(drums, b + 3, 0.2, kSnare, 92);
        for (int k = 0; k < 8; ++k) s.Note(drums, b + 0.5 * k, 0.1, kClosedHat, k % 2 ? 52 : 70);
        if (bar % 4 == 3) {
            s.Note(drums, b + 3, 0.2, kMidTom, 84);
            s.Note(drums, b + 3.5, 0.2, kLowTom, 90);
        }
        if (bar % 8 == 0) s.Note(drums, b, 0.5, kCrash, 80);
        if (bar % 2 == 0) s.Note(timp, b, 1.0, Song::Chord(bars[size_t(bar)].chord, 2)[0], 90);
    }
    return s.Bytes(Total(bars));
}

// ---- win display: a bright brass tune in C major, 16 bars ----
std::vector<uint8_t> Win() {
    Song s(128);
    const auto bars = Bars({"C", "G", "Am", "F", "C", "F", "G", "G7", "F", "G", "Em", "Am", "Dm7", "G", "C", "G7"}, 4);
    int tpt = s.AddTrack("trumpet", 0, kTrumpet, 96, 64, 40);
    int str = s.AddTrack("strings", 1, kStrings, 76, 40, 60);
    int pno = s.AddTrack("piano", 2, kPiano, 80, 88, 30);
    int bass = s.AddTrack("bass", 3, kFingerBass, 92, 64, 10);
    int glk = s.AddTrack("glockenspiel", 4, kGlock, 56, 90, 60);
    int drums = s.AddTrack("drums", 9, 0, 82, 64, 30);
    const std::string tune =
        "E5:1 G5:1 C6:1.5 B5:.5 A5:1 G5:1 D5:2 C5:1 E5:1 A5:1.5 G5:.5 F5:1 A5:1 C6:2 "
        "G5:1.5 E5:.5 G5:1 C6:1 A5:1 C6:1 F5:2 G5:1 A5:1 B5:1 D6:1 G5:4 "
        "A5:1 C6:1 F5:1 A5:1 B5:1 D6:1 G5:2 G5:1 B5:1 E6:1.5 D6:.5 C6:1 A5:1 E5:2 "
        "F5:1 A5:1 D6:1 C6:1 B5:1 A5:1 G5:1 F5:1 E5:1 G5:1 C6:2 D5:1 E5:1 F5:1 G5:1";
    Fits(s.Melody(tpt, 0, tune, 92, 0, 0.88), Total(bars), "win");
    s.Melody(glk, 0, tune, 40, 12, 0.5);
    Pad(s, str, bars, 4, 58);
    Arpeggio(s, pno, bars, 3, {0, 1, 2, 10, 2, 1, 10, 2}, 0.5, 54, 0.9);
    Bass(s, bass, bars, 2, 90, false);
    for (int bar = 0; bar < 16; ++bar) {
        double b = bar * 4.0;
        s.Note(drums, b, 0.2, kKick, 90);
        s.Note(drums, b + 2, 0.2, kKick, 84);
        s.Note(drums, b + 1, 0.2, kSnare, 80);
        s.Note(drums, b + 3, 0.2, kSnare, 84);
        for (int k = 0; k < 8; ++k) s.Note(drums, b + 0.5 * k, 0.1, kClosedHat, k % 2 ? 48 : 64);
        s.Note(drums, b + 1, 0.1, kTambourine, 50);
        s.Note(drums, b + 3, 0.1, kTambourine, 50);
        if (bar % 8 == 0) s.Note(drums, b, 0.5, kCrash, 86);
    }
    return s.Bytes(Total(bars));
}

// ---- drawn deal: a short falling phrase that comes to rest unresolved ----
std::vector<uint8_t> DrawJingle() {
    Song s(96);
    int vib = s.AddTrack("vibraphone", 0, kVibes, 100, 60, 70);
    int str = s.AddTrack("strings", 1, kSlowStrings, 80, 64, 80);
    int bass = s.AddTrack("bass", 2, kFretless, 84, 64, 40);
    int tri = s.AddTrack("triangle", 9, 0, 70, 80, 60);
    s.Melody(vib, 0, "E5:.5 D5:.5 C5:.5 A4:.5 B4:1 G4:1 A4:4", 84, 0, 1.6);
    for (int p : Song::Chord("Fmaj7", 3)) s.Note(str, 0, 2, p, 60);
    for (int p : Song::Chord("Em7", 3)) s.Note(str, 2, 2, p, 58);
    for (int p : Song::Chord("Dm9", 3)) s.Note(str, 4, 3.9, p, 56);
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
