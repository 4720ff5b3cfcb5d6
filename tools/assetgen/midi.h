// A small Standard MIDI File builder: tracks of notes placed in beats,
// written as format 1 with a tempo track. Used by music.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Song {
public:
    Song(double bpm, int beatsPerBar = 4);

    // A track on `channel` (9 = drums) with General MIDI `program`, channel
    // volume, pan (0 left .. 127 right) and reverb/chorus sends.
    int AddTrack(const std::string& name, int channel, int program, int volume, int pan = 64, int reverb = 40,
                 int chorus = 0);
    // A player's looseness on a track: each later note moves up to `timing`
    // beats either side of where it is written, plus `lag` (behind the beat
    // when positive), and its velocity up to `velocity` either way. The
    // offsets are a hash of the note, so every run writes the same file.
    void Humanize(int track, double timing, int velocity, double lag = 0);
    void Note(int track, double beat, double length, int pitch, int velocity);
    // Notes written as "D5:1 E5:.5 r:.5 F#5:2 |" (name and octave, or r for
    // a rest, then the length in beats; a trailing ! accents a note, a lone
    // | ends a phrase); returns the beat after the last note. `velocity` is
    // the phrase's middle level: each phrase swells towards its middle,
    // higher notes and strong beats speak louder, and its last long note
    // relaxes.
    double Melody(int track, double beat, const std::string& notes, int velocity, int transpose = 0,
                  double gate = 0.92);
    // Chord symbols such as "Dm7", "Gsus4", "Cmaj9", "F#m7b5", "A7" voiced
    // upwards from `bass` octave; returns the pitches.
    static std::vector<int> Chord(const std::string& symbol, int octave);
    static int Pitch(const std::string& name);  // "C4" = 60, "F#3", "Bb5"
    void Tempo(double beat, double bpm);
    void Controller(int track, double beat, int controller, int value);
    void Program(int track, double beat, int program);
    void Bend(int track, double beat, int value);  // -8192..8191

    double BeatsPerBar() const { return beatsPerBar_; }
    // The file, every track ending at `endBeat` (the loop point).
    std::vector<uint8_t> Bytes(double endBeat) const;

private:
    struct Event {
        uint32_t tick;
        int order;  // note-offs before note-ons at the same tick
        std::vector<uint8_t> data;
    };
    struct NoteOn {
        uint32_t on, off;
        int pitch, velocity;
    };
    struct Track {
        std::string name;
        int channel;
        std::vector<Event> events;  // everything but the notes
        std::vector<NoteOn> notes;
        double timing = 0, lag = 0;
        int velocityJitter = 0;
    };
    uint32_t Tick(double beat) const;
    static constexpr int kPpq = 480;
    int beatsPerBar_;
    std::vector<Event> tempo_;
    std::vector<Track> tracks_;
};

}  // namespace assetgen
