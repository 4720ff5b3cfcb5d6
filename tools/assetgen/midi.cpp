// Standard MIDI File writer and the note/chord notation of the tunes.
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen {

Song::Song(double bpm, int beatsPerBar) : beatsPerBar_(beatsPerBar) { Tempo(0, bpm); }

uint32_t Song::Tick(double beat) const { return uint32_t(std::lround(beat * kPpq)); }

void Song::Tempo(double beat, double bpm) {
    uint32_t us = uint32_t(std::lround(60000000.0 / bpm));
    tempo_.push_back({Tick(beat), 1, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
}

int Song::AddTrack(const std::string& name, int channel, int program, int volume, int pan, int reverb, int chorus) {
    Track t{name, channel, {}};
    auto ch = uint8_t(channel);
    if (channel != 9) t.events.push_back({0, 0, {uint8_t(0xC0 | ch), uint8_t(program)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 7, uint8_t(volume)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 10, uint8_t(pan)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 91, uint8_t(reverb)}});
    t.events.push_back({0, 0, {uint8_t(0xB0 | ch), 93, uint8_t(chorus)}});
    tracks_.push_back(std::move(t));
    return int(tracks_.size()) - 1;
}

void Song::Note(int track, double beat, double length, int pitch, int velocity) {
    Track& t = tracks_.at(size_t(track));
    auto ch = uint8_t(t.channel);
    uint32_t on = Tick(beat), off = std::max(on + 1, Tick(beat + length));
    pitch = std::clamp(pitch, 0, 127);
    velocity = std::clamp(velocity, 1, 127);
    t.events.push_back({on, 2, {uint8_t(0x90 | ch), uint8_t(pitch), uint8_t(velocity)}});
    t.events.push_back({off, 1, {uint8_t(0x80 | ch), uint8_t(pitch), 64}});
}

void Song::Controller(int track, double beat, int controller, int value) {
    Track& t = tracks_.at(size_t(track));
    t.events.push_back({Tick(beat), 1, {uint8_t(0xB0 | t.channel), uint8_t(controller), uint8_t(value)}});
}

void Song::Bend(int track, double beat, int value) {
    Track& t = tracks_.at(size_t(track));
    int v = std::clamp(value + 8192, 0, 16383);
    t.events.push_back({Tick(beat), 1, {uint8_t(0xE0 | t.channel), uint8_t(v & 0x7f), uint8_t(v >> 7)}});
}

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
    std::istringstream in(notes);
    std::string tok;
    while (in >> tok) {
        size_t colon = tok.find(':');
        if (colon == std::string::npos) throw std::runtime_error("bad token " + tok);
        std::string name = tok.substr(0, colon);
        double len = std::stod(tok.substr(colon + 1));
        int vel = velocity;
        if (!name.empty() && name.back() == '!') {  // accent
            name.pop_back();
            vel = std::min(127, velocity + 18);
        }
        if (name != "r") Note(track, beat, len * gate, Pitch(name) + transpose, vel);
        beat += len;
    }
    return beat;
}

std::vector<int> Song::Chord(const std::string& symbol, int octave) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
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
    for (int iv : it->second) out.push_back(12 * (octave + 1) + root + iv);
    return out;
}

static void PutVar(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7f;
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7f));
    while (n) b.push_back(tmp[--n]);
}

static void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    uint32_t n = uint32_t(body.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(n >> s));
    out.insert(out.end(), body.begin(), body.end());
}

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
    // Nothing may sound past the loop point: notes starting there are
    // dropped, notes reaching over it are cut at it.
    auto clip = [end](std::vector<Event> ev) {
        std::vector<Event> kept;
        for (Event& e : ev) {
            uint8_t kind = e.data[0] & 0xF0;
            if (e.tick >= end && kind == 0x80) e.tick = end;
            if (e.tick >= end && kind != 0x80 && e.data[0] != 0xFF) continue;
            kept.push_back(e);
        }
        return kept;
    };
    std::vector<uint8_t> file;
    std::vector<uint8_t> header = {0, 1, 0, uint8_t(tracks_.size() + 1), uint8_t(kPpq >> 8), uint8_t(kPpq & 0xff)};
    PutChunk(file, "MThd", header);
    std::vector<Event> meta = tempo_;
    uint8_t num = uint8_t(beatsPerBar_);
    meta.push_back({0, 0, {0xFF, 0x58, 0x04, num, 2, 24, 8}});
    PutChunk(file, "MTrk", TrackBody(sorted(meta), end));
    for (const Track& t : tracks_) {
        std::vector<Event> ev = t.events;
        std::vector<uint8_t> name = {0xFF, 0x03, uint8_t(t.name.size())};
        name.insert(name.end(), t.name.begin(), t.name.end());
        ev.insert(ev.begin(), Event{0, -1, name});
        PutChunk(file, "MTrk", TrackBody(sorted(clip(ev)), end));
    }
    return file;
}

}  // namespace assetgen
