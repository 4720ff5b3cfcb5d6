// Reading game records back: the tenhou.net/6 record's deals as entries.
// Everything read from a file is outside input: no malformed value throws
// or reaches an array unchecked; a deal that does not read is reported,
// never trusted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "table/json.h"


// The record's tile code (11..39, 41..47, 51..53) as the table's, 0 when it
// names no tile.
int32_t RecordTile(long long code);

// One entry of a seat's takes or discards.
struct RecordEntry {
    enum Kind { kTile, kTsumogiri, kRiichi, kRiichiTsumogiri, kAfterKan, kChi, kPon, kOpenKan, kConcealedKan, kAddedKan, kBad };
    Kind kind = kBad;
    std::vector<int32_t> tiles;  // in the string's order
    int letterAt = 0;            // the letter stands before tiles[letterAt]

    bool IsCall() const { return kind == kChi || kind == kPon || kind == kOpenKan; }
    bool IsRiichi() const { return kind == kRiichi || kind == kRiichiTsumogiri; }
    int32_t Called() const { return tiles.at(static_cast<size_t>(letterAt)); }
    // The seat the called tile came from, seen from the caller.
    int Source(int caller) const {
        const int last = static_cast<int>(tiles.size()) - 1;
        const int step = letterAt == 0 ? 3 : letterAt == last ? 1 : 2;
        return (caller + step) % 4;
    }
};

RecordEntry ParseRecordEntry(const Json& j);

// One deal of the record's "log", seats numbered from the first dealer.
struct RecordDeal {
    int kyoku = 0, honba = 0, sticks = 0;
    int scores[4] = {};
    std::vector<int32_t> dora, ura;
    std::vector<int32_t> haipai[4];
    std::vector<RecordEntry> takes[4], discards[4];
    Json result;  // ["和了", deltas, info…] or a drawn deal's name and deltas
};

// The deal's shape checked: 17 fields, 13 tiles dealt to each, every tile
// and entry readable. why (when given) says what is wrong.
bool ReadRecordDeal(const Json& deal, RecordDeal& out, std::string* why = nullptr);

// The red fives of each suit (man, pin, sou) the record's rule puts in:
// "aka51".."aka53", 0-4; -1 where the rule does not say (a missing rule or
// key, a value out of range), and that suit's fives count by kind alone.
void ReadRecordRedFives(const Json& record, int32_t reds[3]);
// What the deal shows (dealt hands, draws, indicators) holds more copies of
// a tile than the set: five of a kind, or more red or plain fives of a suit
// than its rule puts in. The one judgement of the list and the viewer.
bool TooManyOfAKind(const RecordDeal& deal, const int32_t reds[3]);
