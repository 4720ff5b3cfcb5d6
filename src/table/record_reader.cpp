/*
 * Turns one deal of a parsed game record into a RecordDeal and checks its shape. ReadRecordDeal
 * checks the deal's fields in order and stops at the first bad one. It maps each tile code through
 * RecordTile and each take or discard through ParseRecordEntry, and any entry that comes back kBad
 * fails the deal. ReadRecordRedFives and TooManyOfAKind then judge the deal's tiles against the
 * record's red-five rule.
 */
#include "table/record_reader.h"


namespace {

// Sets why only when the caller asked for a reason. Always returns false, so callers can return
// it.
bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

// Appends to out. An item that is no number or no known code fails the list, and the tiles before
// it stay in out.
bool Tiles(const Json& list, std::vector<int32_t>& out) {
    if (!list.IsArray()) return false;
    for (const Json& t : list.items) {
        const int32_t tile = t.IsNumber() ? RecordTile(t.number) : 0;
        if (!tile) return false;
        out.push_back(tile);
    }
    return true;
}

}  // namespace

// Worked codes: 11 gives 1, 39 gives 29, 41 gives 31 and 47 gives 43, spaced by two. 51..53 give
// 69, 79 and 89, which TooManyOfAKind counts as red copies of 5, 15 and 25. Codes ending in 0, and
// every other code, give 0.
int32_t RecordTile(long long code) {
    if (code == 51) return 69;
    if (code == 52) return 79;
    if (code == 53) return 89;
    if (code >= 11 && code <= 39 && code % 10 != 0) return static_cast<int32_t>(code - 10);
    if (code >= 41 && code <= 47) return static_cast<int32_t>(31 + 2 * (code - 41));
    return 0;
}

// Anything not recognised returns an entry still of the default kind, kBad.
RecordEntry ParseRecordEntry(const Json& j) {
    using E = RecordEntry;
    E e;
    // A bare number: 60, 0, or a tile code.
    if (j.type == Json::kNumber) {
        if (j.number == 60) e.kind = E::kTsumogiri;
        else if (j.number == 0) e.kind = E::kAfterKan;
        else if (RecordTile(j.number)) e.kind = E::kTile, e.tiles = {RecordTile(j.number)};
        return e;
    }
    if (j.type != Json::kString || j.text.empty()) return e;
    const std::string& s = j.text;
    auto code = [&](size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
    // digits(i) checks that both characters exist before code(i) reads them.
    auto digits = [&](size_t i) { return i + 1 < s.size() && s[i] >= '0' && s[i] <= '9' && s[i + 1] >= '0' && s[i + 1] <= '9'; };
    // A riichi is exactly "r60", or 'r' followed by one two-digit tile code.
    if (s[0] == 'r') {
        if (s == "r60") e.kind = E::kRiichiTsumogiri;
        else if (s.size() == 3 && digits(1) && RecordTile(code(1))) e.kind = E::kRiichi, e.tiles = {RecordTile(code(1))};
        return e;
    }
    char letter = 0;
    // Reads two-digit tile codes and at most one letter, and letterAt records how many tiles came
    // before the letter. A fifth tile, a second letter, a lone digit or an unknown code returns
    // kBad.
    for (size_t i = 0; i < s.size();) {
        if (s[i] >= '0' && s[i] <= '9') {
            if (!digits(i)) return e;
            const int32_t t = RecordTile(code(i));
            if (!t || e.tiles.size() >= 4) return e;
            e.tiles.push_back(t);
            i += 2;
        } else {
            if (letter) return e;
            letter = s[i++];
            e.letterAt = static_cast<int>(e.tiles.size());
        }
    }
    const size_t n = e.tiles.size();
    // The letter's place must fit the call. 'c' comes first of three tiles; 'p' comes before one
    // of three; 'm' stands at 0, 1 or 3 of four; 'a' comes before the fourth of four; 'k' comes
    // before one of the first three of four. No letter, or any other letter, stays kBad.
    switch (letter) {
    case 'c': e.kind = n == 3 && e.letterAt == 0 ? E::kChi : E::kBad; break;
    case 'p': e.kind = n == 3 && e.letterAt < 3 ? E::kPon : E::kBad; break;
    case 'm': e.kind = n == 4 && e.letterAt != 2 && e.letterAt < 4 ? E::kOpenKan : E::kBad; break;
    case 'a': e.kind = n == 4 && e.letterAt == 3 ? E::kConcealedKan : E::kBad; break;
    case 'k': e.kind = n == 4 && e.letterAt < 3 ? E::kAddedKan : E::kBad; break;
    default: break;
    }
    return e;
}

// Clears d first, so a failed read leaves only the fields read before the failure.
bool ReadRecordDeal(const Json& deal, RecordDeal& d, std::string* why) {
    d = RecordDeal{};
    if (!deal.IsArray() || deal.size() != 17) return Fail(why, "a deal of the wrong length");
    const Json& head = deal[0];
    if (!head.IsArray() || head.size() != 3 || !head[0].IsNumber() || !head[1].IsNumber() || !head[2].IsNumber())
        return Fail(why, "a deal's round, counter and sticks unreadable");
    // A dealer who keeps the deal on every draw can run the counter into
    // the thousands; the bounds only keep the sums in range.
    constexpr long long kMostRepeats = 1000000;
    // Round 0..15, counter and sticks 0..kMostRepeats, all checked before the casts to int.
    if (head[0].number < 0 || head[0].number > 15 || head[1].number < 0 || head[1].number > kMostRepeats ||
        head[2].number < 0 || head[2].number > kMostRepeats)
        return Fail(why, "a deal's round, counter or sticks out of range");
    d.kyoku = static_cast<int>(head[0].number);
    d.honba = static_cast<int>(head[1].number);
    d.sticks = static_cast<int>(head[2].number);
    if (!deal[1].IsArray() || deal[1].size() != 4) return Fail(why, "a deal's scores unreadable");
    for (int s = 0; s < 4; ++s) {
        const Json& score = deal[1][static_cast<size_t>(s)];
        if (!score.IsNumber() || score.number < -10000000 || score.number > 10000000)
            return Fail(why, "a deal's score unreadable");
        d.scores[s] = static_cast<int>(score.number);
    }
    // One to five dora indicators, and up to five ura indicators.
    if (!Tiles(deal[2], d.dora) || d.dora.empty() || d.dora.size() > 5 || !Tiles(deal[3], d.ura) || d.ura.size() > 5)
        return Fail(why, "a deal's indicators unreadable");
    for (int s = 0; s < 4; ++s) {
        // Each seat owns three fields after the four head fields, starting at 4 + 3s. Seat 3 ends
        // at field 15, and the result is field 16.
        const size_t base = static_cast<size_t>(4 + 3 * s);
        if (!Tiles(deal[base], d.haipai[s]) || d.haipai[s].size() != 13) return Fail(why, "a dealt hand unreadable");
        if (!deal[base + 1].IsArray() || !deal[base + 2].IsArray()) return Fail(why, "a seat's entries unreadable");
        for (const Json& e : deal[base + 1].items) d.takes[s].push_back(ParseRecordEntry(e));
        for (const Json& e : deal[base + 2].items) d.discards[s].push_back(ParseRecordEntry(e));
        // Entries are parsed first and then scanned, so any kBad take or discard fails the deal.
        for (const auto* list : {&d.takes[s], &d.discards[s]})
            for (const RecordEntry& e : *list)
                if (e.kind == RecordEntry::kBad) return Fail(why, "an entry that names no tile or call");
    }
    if (!deal[16].IsArray() || deal[16].size() == 0 || !deal[16][0].IsString())
        return Fail(why, "a deal's result unreadable");
    // Kept unparsed; ReadOutcome in the record library reads it.
    d.result = deal[16];
    return true;
}

// A missing rule object leaves every suit at -1.
void ReadRecordRedFives(const Json& record, int32_t reds[3]) {
    static const char* const kKeys[3] = {"aka51", "aka52", "aka53"};
    const Json* rule = record.Get("rule");
    for (int32_t i = 0; i < 3; ++i) {
        const Json* v = rule ? rule->Get(kKeys[i]) : nullptr;
        reds[i] = v && v->IsNumber() && v->number >= 0 && v->number <= 4 ? static_cast<int32_t>(v->number) : -1;
    }
}

// Counts indices 1..127: table codes and their +64 red copies. A take counts only when it is a
// plain draw of kind kTile. Discards and calls are not counted.
bool TooManyOfAKind(const RecordDeal& d, const int32_t reds[3]) {
    int32_t count[128] = {};
    auto add = [&](int32_t tile) {
        if (tile > 0 && tile < 128) ++count[tile];
    };
    for (int32_t t : d.dora) add(t);
    for (int32_t t : d.ura) add(t);
    for (int s = 0; s < 4; ++s) {
        for (int32_t t : d.haipai[s]) add(t);
        for (const RecordEntry& e : d.takes[s])
            if (e.kind == RecordEntry::kTile && !e.tiles.empty()) add(e.tiles[0]);
    }
    // Red and plain copies of one kind together may not exceed four.
    for (int32_t k = 1; k < 64; ++k)
        if (count[k] + count[k + 64] > 4) return true;
    for (int32_t i = 0; i < 3; ++i) {
        // With the rule's n red fives in a suit, at most n red and 4 - n plain fives are allowed.
        // With n = 1, a second red five or a fourth plain one fails.
        const int32_t plain = 5 + 10 * i, n = reds[i];
        if (n >= 0 && (count[plain + 64] > n || count[plain] > 4 - n)) return true;
    }
    return false;
}
