// Standard MIDI File writer and the note/chord notation of the tunes.
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace assetgen {

Song::Song(double bpm, int beatsPerBar) : beatsPerBar_(beatsPerBar) { Tempo(0, bpm); }

// Beats become ticks at kPpq per beat, rounded to the nearest tick: beat 1.5 gives 720.
uint32_t Song::Tick(double beat) const { return uint32_t(std::lround(beat * kPpq)); }

void Song::Tempo(double beat, double bpm) {
    // Microseconds per quarter note, stored in three big-endian bytes: 120 bpm gives 500000,
    // written as 0x07 0xA1 0x20.
    uint32_t us = uint32_t(std::lround(60000000.0 / bpm));
    tempo_.push_back({Tick(beat), 1, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
}

int Song::AddTrack(const std::string& name, int channel, int program, int volume, int pan, int reverb, int chorus) {
    Track t;
    t.name = name;
    t.channel = channel;
    auto ch = uint8_t(channel);
    // Setup events sit at tick 0 with order 0, ahead of any later change. Channel 9 gets no
    // program change, then come controllers 7 (volume), 10 (pan), 91 (reverb) and 93 (chorus).
    if (channel != 9) t.events.push_back({0, 0, {uint8_t(0xC0 | ch), uint8_t(program)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 7, uint8_t(volume)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 10, uint8_t(pan)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 91, uint8_t(reverb)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 93, uint8_t(chorus)}});
    tracks_.push_back(std::move(t));
    return int(tracks_.size()) - 1;
}

namespace {

// splitmix64: a well-mixed hash, so neighbouring notes get unrelated offsets.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// -1..1, most often near 0 (the difference of two uniform draws).
double Spread(uint64_t h) {
    // Two separate 24-bit fields of the hash, each scaled into [0, 1); their difference falls in
    // (-1, 1) and clusters near 0.
    double a = double(h & 0xFFFFFF) / 0x1000000, b = double((h >> 24) & 0xFFFFFF) / 0x1000000;
    return a - b;
}

}  // namespace

// Only stored; it shapes every Note placed on the track afterwards, not notes already added.
void Song::Humanize(int track, double timing, int velocity, double lag) {
    Track& t = tracks_.at(size_t(track));
    t.timing = timing;
    t.velocityJitter = velocity;
    t.lag = lag;
}

void Song::Note(int track, double beat, double length, int pitch, int velocity) {
    Track& t = tracks_.at(size_t(track));
    // A note always lasts at least one tick, even when its length rounds to nothing.
    uint32_t written = Tick(beat), len = std::max(1u, Tick(beat + length) - written);
    pitch = std::clamp(pitch, 0, 127);
    // The hash depends only on track, written tick and pitch, so the same note gets the same
    // offset every run.
    uint64_t h = Mix(uint64_t(track) << 48 ^ uint64_t(written) << 8 ^ uint64_t(pitch));
    // Example: lag 0, timing 0.02 and a spread of 0.5 give 0.01 beat, or 5 ticks late. The off
    // tick keeps the written length after the shift.
    long shift = std::lround((t.lag + t.timing * Spread(h)) * kPpq);
    uint32_t on = uint32_t(std::max(0L, long(written) + shift));  // nothing before the loop's start
    // A second round of mixing decorrelates the velocity jitter from the timing jitter; the result
    // is clamped to 1..127 below.
    velocity += int(std::lround(t.velocityJitter * Spread(Mix(h))));
    t.notes.push_back({on, on + len, pitch, std::clamp(velocity, 1, 127)});
}

void Song::Controller(int track, double beat, int controller, int value) {
    Track& t = tracks_.at(size_t(track));
    t.events.push_back({Tick(beat), 1, {uint8_t(0xB0 | t.channel), uint8_t(controller), uint8_t(value)}});
}

void Song::Program(int track, double beat, int program) {
    Track& t = tracks_.at(size_t(track));
    t.events.push_back({Tick(beat), 1, {uint8_t(0xC0 | t.channel), uint8_t(program)}});
}

void Song::Bend(int track, double beat, int value) {
    Track& t = tracks_.at(size_t(track));
    // The signed bend becomes the 14-bit value sent low 7 bits first: 0 gives 8192, sent as 0x00
    // 0x40.
    int v = std::clamp(value + 8192, 0, 16383);
    t.events.push_back({Tick(beat), 1, {uint8_t(0xE0 | t.channel), uint8_t(v & 0x7f), uint8_t(v >> 7)}});
}

// A letter, any run of # and b, then an integer octave read by stoi, which throws if it is
// missing. F#3 gives 12*4+6 = 54.
int Song::Pitch(const std::string& name) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || !base.count(name[0])) throw std::runtime_error("bad note " + name);
    int p = base.at(name[0]);
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) p += name[i++] == '#' ? 1 : -1;
    int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + p;
}

double Song::Melody(int track, double beat, const std::string& notes, int velocity, int transpose, double gate) {
    struct Written {
        std::string name;  // "r" for a rest
        double at, len;
        bool accent;
    };
    // The first pass assigns each token its beat and groups tokens into phrases. A | starts a new
    // phrase only if the current one has tokens, so repeated bars leave no empty phrases.
    std::vector<std::vector<Written>> phrases(1);
    std::istringstream in(notes);
    std::string tok;
    while (in >> tok) {
        if (tok == "|") {
            if (!phrases.back().empty()) phrases.emplace_back();
            continue;
        }
        size_t colon = tok.find(':');
        if (colon == std::string::npos) throw std::runtime_error("bad token " + tok);
        std::string name = tok.substr(0, colon);
        double len = std::stod(tok.substr(colon + 1));
        bool accent = !name.empty() && name.back() == '!';
        if (accent) name.pop_back();
        phrases.back().push_back({name, beat, len, accent});
        beat += len;
    }
    for (const auto& phrase : phrases) {
        if (phrase.empty()) continue;
        // The span runs from the first token to the end of the last one, rests included, so a
        // phrase ending in a rest still swells about its full length.
        const double start = phrase.front().at, span = phrase.back().at + phrase.back().len - start;
        double mean = 0;
        int count = 0;
        const Written* last = nullptr;
        for (const Written& w : phrase)
            if (w.name != "r") {
                mean += Pitch(w.name);
                ++count;
                last = &w;
            }
        // A phrase of rests only adds no notes but still advanced `beat`.
        if (!count) continue;
        mean /= count;
        for (const Written& w : phrase) {
            if (w.name == "r") continue;
            const int pitch = Pitch(w.name);
            // the swell: sin averages 2/pi over the phrase, so the middle
            // level stays where it was asked for
            double v = velocity + 14 * (std::sin(std::numbers::pi * (w.at - start + w.len / 2) / span) - 0.64);
            // Each semitone above the phrase's mean pitch adds 0.8, capped at 8 either way.
            v += std::clamp(0.8 * (pitch - mean), -8.0, 8.0);
            // In 4 beats per bar: a note at 0 gets +6, at 2 +2, at 1 or 3 nothing, at 1.5 -3, and
            // at 1.25 -6.
            const double pos = std::fmod(w.at, beatsPerBar_);
            auto on = [pos](double x) { return std::abs(pos - x) < 1e-6; };
            if (on(0)) v += 6;
            else if (on(beatsPerBar_ / 2.0)) v += 2;
            else if (on(std::round(pos))) v += 0;
            else if (on(std::round(pos * 2) / 2)) v -= 3;
            else v -= 6;
            if (&w == last && w.len >= 1) v -= 4;
            if (w.accent) v += 12;
            // Only the sounding length is scaled by gate; the next token's position was fixed in
            // the first pass.
            Note(track, w.at, w.len * gate, pitch + transpose, int(std::lround(v)));
        }
    }
    // The beat after the last token, rests included.
    return beat;
}

std::vector<int> Song::Chord(const std::string& symbol, int octave) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // An unknown root letter makes base.at throw std::out_of_range, and only one accidental is
    // read.
    int root = base.at(symbol[0]);
    size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) root += symbol[i++] == '#' ? 1 : -1;
    std::string q = symbol.substr(i);
    static const std::map<std::string, std::vector<int>> shapes = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},    {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"sus4", {0, 5, 7}},      {"sus2", {0, 2, 7}},     {"add9", {0, 4, 7, 14}},
        {"maj9", {0, 4, 7, 11, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"6", {0, 4, 7, 9}},  {"m6", {0, 3, 7, 9}},
        {"dim", {0, 3, 6}},       {"m7b5", {0, 3, 6, 10}},  {"7sus4", {0, 5, 7, 10}}, {"aug", {0, 4, 8}},
        {"9", {0, 4, 7, 10, 14}}, {"madd9", {0, 3, 7, 14}}, {"69", {0, 4, 7, 9, 14}},
    };
    auto it = shapes.find(q);
    if (it == shapes.end()) throw std::runtime_error("bad chord " + symbol);
    std::vector<int> out;
    // Example: "F#m7b5" at octave 3 has root 54, giving 54, 57, 60 and 64.
    for (int iv : it->second) out.push_back(12 * (octave + 1) + root + iv);
    return out;
}

// A MIDI variable-length number takes 7 bits per byte, most significant first, with the top bit
// set on every byte but the last. For example, 480 is written as 0x83 0x60.
static void PutVar(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7f;
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7f));
    while (n) b.push_back(tmp[--n]);
}

// A chunk is a four-character id, the body length as 32 bits big-endian, and the body.
static void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    uint32_t n = uint32_t(body.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(n >> s));
    out.insert(out.end(), body.begin(), body.end());
}

// The events must arrive sorted by tick, since each delta is tick - now. Events after `end` are
// dropped, and the end-of-track event lands exactly on `end`.
static std::vector<uint8_t> TrackBody(std::vector<std::pair<uint32_t, std::vector<uint8_t>>> evs, uint32_t end) {
    std::vector<uint8_t> b;
    uint32_t now = 0;
    for (auto& [tick, data] : evs) {
        if (tick > end) continue;
        PutVar(b, tick - now);
        now = tick;
        b.insert(b.end(), data.begin(), data.end());
    }
    PutVar(b, end - now);
    b.insert(b.end(), {0xFF, 0x2F, 0x00});
    return b;
}

std::vector<uint8_t> Song::Bytes(double endBeat) const {
    const uint32_t end = Tick(endBeat);
    auto sorted = [](std::vector<Event> ev) {
        std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::pair<uint32_t, std::vector<uint8_t>>> out;
        for (auto& e : ev) out.emplace_back(e.tick, e.data);
        return out;
    };
    std::vector<uint8_t> file;
    // Format 1, one track more than tracks_ for the tempo track, and kPpq ticks per quarter note.
    std::vector<uint8_t> header = {0, 1, 0, uint8_t(tracks_.size() + 1), uint8_t(kPpq >> 8), uint8_t(kPpq & 0xff)};
    PutChunk(file, "MThd", header);
    std::vector<Event> meta = tempo_;
    uint8_t num = uint8_t(beatsPerBar_);
    // Time signature: beatsPerBar over 2^2 (quarters), 24 clocks per click, 8 thirty-seconds per
    // quarter.
    meta.push_back({0, 0, {0xFF, 0x58, 0x04, num, 2, 24, 8}});
    PutChunk(file, "MTrk", TrackBody(sorted(meta), end));
    for (const Track& t : tracks_) {
        std::vector<Event> ev;
        std::vector<uint8_t> name = {0xFF, 0x03, uint8_t(t.name.size())};
        name.insert(name.end(), t.name.begin(), t.name.end());
        // Order -1 puts the track name before the tick-0 setup events.
        ev.push_back(Event{0, -1, name});
        // Unlike TrackBody, this also drops controller and program events exactly at the loop
        // point.
        for (const Event& e : t.events)
            if (e.tick < end) ev.push_back(e);
        // A key sounds once per channel: a repeated pitch ends the note
        // before it (a note-off would otherwise silence both), and nothing
        // sounds past the loop point.
        std::vector<NoteOn> notes = t.notes;
        // After sorting, repeats of one key sit side by side in time order, so each note only
        // needs to look at its neighbour.
        std::stable_sort(notes.begin(), notes.end(), [](const NoteOn& a, const NoteOn& b) {
            return a.pitch != b.pitch ? a.pitch < b.pitch : a.on < b.on;
        });
        const auto ch = uint8_t(t.channel);
        for (size_t i = 0; i < notes.size(); ++i) {
            NoteOn n = notes[i];
            if (n.on >= end) continue;
            if (i + 1 < notes.size() && notes[i + 1].pitch == n.pitch) {
                if (notes[i + 1].on == n.on) continue;  // the same key struck twice at once: the later one stands
                n.off = std::min(n.off, notes[i + 1].on);
            }
            // An off is never written past the loop point, so no note hangs across the repeat.
            n.off = std::min(n.off, end);
            ev.push_back({n.on, 2, {uint8_t(0x90 | ch), uint8_t(n.pitch), uint8_t(n.velocity)}});
            ev.push_back({n.off, 1, {uint8_t(0x80 | ch), uint8_t(n.pitch), 64}});
        }
        PutChunk(file, "MTrk", TrackBody(sorted(ev), end));
    }
    return file;
}

}  // namespace assetgen
