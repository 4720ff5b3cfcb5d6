/*
 * Finds record files in a directory, reads each one within limits on size and file type, and
 * summarises it deal by deal. Summarise walks the log in order and parses each deal once. It
 * checks that scores and riichi sticks carry from one deal to the next before it adds each seat's
 * figures, and the first check that fails marks the summary damaged and stops. The optional deal
 * check sits in an atomic pointer, so it can be set while another thread summarises records.
 * ComputeRecordStats then folds the sound summaries, given newest first, into the player's totals,
 * recent places and figures against each opponent.
 */
#include "table/record_library.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

// Set by SetRecordDealCheck and loaded once per record in Summarise.
std::atomic<RecordDealCheck> dealCheck{nullptr};

// Limit on the size of any delta a result may carry. Four deltas of this size still add up far
// inside int32 range.
constexpr long long kMaxPoints = 10000000;
constexpr size_t kNameCodePoints = 12;  // longer names are cut for the list

// True when n decimal digits start at from. Returns false without reading when they would run past
// the end.
bool Digits(const std::string& s, size_t from, size_t n) {
    if (from + n > s.size()) return false;
    for (size_t i = from; i < from + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Tests no bounds; callers check the span with Digits first.
long long Number(const std::string& s, size_t from, size_t n) {
    long long v = 0;
    for (size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// YYYYMMDD-hhmmss.json or YYYYMMDD-hhmmss-n.json, as the game names them.
int64_t KeyOfName(const std::string& name) {
    // 8 date digits, a dash, 6 time digits and ".json" make 20 the shortest name. The stamp puts
    // the date digits before the time, so a later name gives a larger stamp.
    if (!Digits(name, 0, 8) || name.size() < 20 || name[8] != '-' || !Digits(name, 9, 6)) return -1;
    const int64_t stamp = Number(name, 0, 8) * 1000000 + Number(name, 9, 6);
    // With no suffix the key is stamp * 100, which is same-second slot 0.
    if (name.compare(15, std::string::npos, ".json") == 0) return stamp * 100;
    if (name[15] != '-') return -1;
    size_t n = 16;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9') ++n;
    // Only one or two suffix digits, so the suffix fits in the key's two lowest decimal places:
    // "-3.json" adds 3 and "-12.json" adds 12.
    if (n == 16 || n > 18 || name.compare(n, std::string::npos, ".json") != 0) return -1;
    return stamp * 100 + Number(name, 16, n - 16);
}

// Builds the same YYYYMMDDhhmmss * 100 layout from the local time, so keys from modification times
// sort among keys from names. Returns 0 when the time cannot be converted.
int64_t KeyOfTime(time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    const int64_t date = (local.tm_year + 1900LL) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    return (date * 1000000 + local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec) * 100;
}

// Turns the key back into a date, down to the minute. A key of 0 (no usable name and no file time)
// shows as "----".
std::string DateOfKey(int64_t key) {
    if (key <= 0) return "----";
    const int64_t stamp = key / 100;
    const int64_t date = stamp / 1000000, time = stamp % 1000000;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld", static_cast<long long>(date / 10000),
                  static_cast<long long>(date / 100 % 100), static_cast<long long>(date % 100),
                  static_cast<long long>(time / 10000), static_cast<long long>(time / 100 % 100));
    return text;
}

// At most kNameCodePoints characters, cut at a character's start.
std::string ShortName(const std::string& name) {
    // Counts UTF-8 lead bytes and skips bytes of the form 10xxxxxx, which continue a character.
    // The cut falls just before the 13th lead byte, so it never splits a character.
    size_t points = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xc0) == 0x80) continue;
        if (++points > kNameCodePoints) return name.substr(0, i);
    }
    return name;
}

// One winner: the winning seat, the seat it took the win from, and that win's four deltas.
// AddFigures counts no deal-in when from equals who.
struct Win {
    int32_t who, from;
    int32_t delta[4];
};

// A deal's result: its wins, or a drawn deal's payments (none for the
// draws that move no points).
struct Outcome {
    bool won = false;
    int32_t winCount = 0;
    // Holds up to three wins, because ReadOutcome accepts at most seven result fields: a head and
    // three pairs of deltas and info.
    Win wins[3] = {};
    int32_t delta[4] = {};  // every payment of the deal
};

// Needs exactly four numbers within ±kMaxPoints. out is partly written when a later value fails.
bool ReadDeltas(const Json& j, int32_t out[4]) {
    if (!j.IsArray() || j.size() != 4) return false;
    for (size_t s = 0; s < 4; ++s) {
        if (!j[s].IsNumber() || j[s].number < -kMaxPoints || j[s].number > kMaxPoints) return false;
        out[s] = static_cast<int32_t>(j[s].number);
    }
    return true;
}

// Any result not headed by the win marker is a draw, and its deltas are read when present. A draw
// that gives only its name keeps every delta at zero.
bool ReadOutcome(const Json& r, Outcome& o) {
    if (r[0].text != "和了") {
        if (r.size() >= 2 && !ReadDeltas(r[1], o.delta)) return false;
        return true;
    }
    o.won = true;
    // A head, then pairs of deltas and info: 3, 5 or 7 fields, so winCount stays within wins[3].
    if (r.size() < 3 || r.size() % 2 != 1 || r.size() > 7) return false;
    for (size_t i = 1; i + 1 < r.size(); i += 2) {
        Win& w = o.wins[o.winCount++];
        const Json& info = r[i + 1];
        // Both info numbers must be seats 0..3, and they are checked before they are stored as who
        // and from.
        if (!ReadDeltas(r[i], w.delta) || !info.IsArray() || !info[0].IsNumber() || !info[1].IsNumber() ||
            info[0].number < 0 || info[0].number > 3 || info[1].number < 0 || info[1].number > 3)
            return false;
        w.who = static_cast<int32_t>(info[0].number);
        w.from = static_cast<int32_t>(info[1].number);
        // o.delta sums the deltas of every win, so Settle and the next deal's check see the deal's
        // whole payment.
        for (int s = 0; s < 4; ++s) o.delta[s] += w.delta[s];
    }
    return true;
}

// The riichi sticks the deal's seats put down: one for each declaration,
// kept on the table even when the declaring discard is won on.
void SticksPutDown(const RecordDeal& d, bool paid[4]) {
    // A seat counts at most one stick per deal, however many riichi entries it shows.
    for (int s = 0; s < 4; ++s) {
        paid[s] = false;
        for (const RecordEntry& e : d.discards[s]) paid[s] = paid[s] || e.IsRiichi();
    }
}

// The scores after the deal: the deltas, and a riichi stick off each seat
// that put one down. False when the deal's payments do not add up: a win
// takes every stick on the table, a draw moves no points in all.
bool Settle(const RecordDeal& d, const Outcome& o, const bool paid[4], int32_t after[4], int32_t& sticksAfter) {
    // Example: one stick on the table and one riichi this deal. The winners' deltas must add up to
    // 2000, and the riichi seat ends 1000 below its delta alone. A draw's deltas must add up to 0,
    // and the table then holds 2 sticks.
    int64_t sum = 0;
    int32_t put = 0;
    for (int s = 0; s < 4; ++s) {
        sum += o.delta[s];
        put += paid[s] ? 1 : 0;
        after[s] = d.scores[s] + o.delta[s] - (paid[s] ? 1000 : 0);
    }
    sticksAfter = o.won ? 0 : d.sticks + put;
    return sum == (o.won ? 1000LL * (d.sticks + put) : 0);
}

// Each figure counts deals, once per seat however many entries match. won adds the winner's own
// delta. paid subtracts the discarder's delta, so a loss adds as a positive amount.
void AddFigures(const RecordDeal& d, const Outcome& o, SeatFigures seats[4]) {
    for (int s = 0; s < 4; ++s) {
        SeatFigures& f = seats[s];
        bool riichi = false, called = false, won = false, dealtIn = false;
        for (const RecordEntry& e : d.discards[s]) riichi = riichi || e.IsRiichi();
        for (const RecordEntry& e : d.takes[s]) called = called || e.IsCall();
        for (int32_t i = 0; i < o.winCount; ++i) {
            const Win& w = o.wins[i];
            if (w.who == s) won = true, f.won += w.delta[s];
            // A win whose from equals who is no deal-in for any seat.
            if (w.from == s && w.who != s) dealtIn = true, f.paid -= w.delta[s];
        }
        f.riichis += riichi;
        f.calls += called;
        f.wins += won;
        f.dealIns += dealtIn;
    }
}

// Always returns false, so a failing check can return Damaged(...) directly. deal stays -1 for
// damage that belongs to the whole record.
bool Damaged(GameSummary& g, RecordDamage why, int32_t deal = -1) {
    g.damage = why;
    g.damagedDeal = deal;
    return false;
}

// The date the record gives at the end of its title's second line
// ("2026-12-14 21:05", as the game and the simulator write it), or "".
std::string DateInTitle(const Json& record) {
    // The title must be an array whose second item is a string. Anything else gives "", and the
    // date taken from the file stays.
    const Json* title = record.Get("title");
    if (!title || !title->IsArray() || title->size() < 2 || !(*title)[1].IsString()) return "";
    const std::string& t = (*title)[1].text;
    constexpr size_t kLength = 16;  // YYYY-MM-DD hh:mm
    if (t.size() < kLength) return "";
    const size_t at = t.size() - kLength;
    // The date must start the line or follow a space.
    if (at > 0 && t[at - 1] != ' ') return "";
    for (size_t i = 0; i < kLength; ++i) {
        const char c = t[at + i];
        // Positions 4 and 7 hold '-', 10 a space, 13 ':', and every other position a digit.
        const bool fits = i == 4 || i == 7 ? c == '-' : i == 10 ? c == ' ' : i == 13 ? c == ':' : c >= '0' && c <= '9';
        if (!fits) return "";
    }
    return t.substr(at);
}

// Fills g step by step and returns false at the first failed check, with g.damage set through
// Damaged. Names read before the failure stay in g.
bool Summarise(const std::string& text, GameSummary& g) {
    const std::optional<Json> json = ParseJson(text);
    if (!json || json->type != Json::kObject) return Damaged(g, RecordDamage::kNotJson);
    // The record's own date over the file's, which a copy changes.
    if (std::string date = DateInTitle(*json); !date.empty()) g.date = std::move(date);
    const Json* names = json->Get("name");
    if (!names || !names->IsArray() || names->size() != 4) return Damaged(g, RecordDamage::kNoNames);
    for (int s = 0; s < 4; ++s) {
        const Json& n = (*names)[static_cast<size_t>(s)];
        if (!n.IsString()) return Damaged(g, RecordDamage::kNoNames);
        g.names[s] = ShortName(n.text);
        // The first seat with the player's name becomes the player. SummariseRecord has already
        // reset player to -1.
        if (g.player < 0 && n.text == kRecordPlayerName) g.player = s;
    }
    const Json* log = json->Get("log");
    if (!log || !log->IsArray() || log->size() == 0) return Damaged(g, RecordDamage::kNoDeals);
    // Loaded once, so every deal of this record meets the same check even if another is stored
    // meanwhile.
    const RecordDealCheck check = dealCheck.load();
    int32_t reds[3];
    // Red-five counts from the rule, shared by every deal's TooManyOfAKind check.
    ReadRecordRedFives(*json, reds);
    RecordDeal deal, next;
    Outcome outcome;
    std::string why;
    // Reads deal i into d and runs the three deal checks in order. Any failure names deal i.
    auto read = [&](size_t i, RecordDeal& d) {
        if (!ReadRecordDeal((*log)[i], d)) return Damaged(g, RecordDamage::kBadDeal, static_cast<int32_t>(i));
        if (TooManyOfAKind(d, reds)) return Damaged(g, RecordDamage::kTooManyTiles, static_cast<int32_t>(i));
        if (check && !check(d, &why)) return Damaged(g, RecordDamage::kReplayFailed, static_cast<int32_t>(i));
        return true;
    };
    // Deal 0 is read here. Each pass reads deal i + 1 into next and swaps it in, so every deal is
    // parsed only once.
    if (!read(0, deal)) return false;
    for (size_t i = 0; i < log->size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        // Reset on each pass, because ReadOutcome only adds to delta and winCount.
        outcome = Outcome{};
        if (!ReadOutcome(deal.result, outcome)) return Damaged(g, RecordDamage::kBadDeal, index);
        bool paid[4];
        SticksPutDown(deal, paid);
        if (i + 1 < log->size()) {
            // The next deal must read cleanly before this one settles. Its scores must then equal
            // this deal's scores plus the deltas, less 1000 for a riichi: a seat at 25000 that
            // declared riichi and lost 3900 opens the next deal at 20100.
            if (!read(i + 1, next)) return false;
            // Each seat's score in the next deal: its score after the deltas,
            // less the stick of its riichi.
            for (int s = 0; s < 4; ++s)
                if (static_cast<long long>(next.scores[s]) - deal.scores[s] - outcome.delta[s] != (paid[s] ? -1000 : 0))
                    return Damaged(g, RecordDamage::kScoresDontFollow, index + 1);
        }
        int32_t after[4], sticksAfter = 0;
        // Settle also catches payments that do not add up on the last deal, which has no next deal
        // to compare against.
        if (!Settle(deal, outcome, paid, after, sticksAfter)) return Damaged(g, RecordDamage::kScoresDontFollow, index);
        // Figures are added only after every check for this deal has passed.
        AddFigures(deal, outcome, g.seats);
        if (i + 1 < log->size()) {
            // The sticks the next deal opens with must equal what Settle left on the table.
            if (next.sticks != sticksAfter) return Damaged(g, RecordDamage::kScoresDontFollow, index + 1);
            std::swap(deal, next);
        } else {
            // Only the last deal's settled scores become the final scores.
            for (int s = 0; s < 4; ++s) g.finalScores[s] = after[s];
        }
    }
    g.deals = static_cast<int32_t>(log->size());
    // The game went on past the record's last deal: the scores after it are
    // no final result.
    if (const Json* cut = json->Get("cut")) {
        // A cut record has already passed every deal check. cutPlayed stays 0 unless the stored
        // count is above the kept deals and below 1e9.
        g.cutKept = g.deals;
        g.cutPlayed = cut->IsNumber() && cut->number > g.deals && cut->number < 1e9 ? static_cast<int32_t>(cut->number) : 0;
        // A cut record ends as damage, so it gets no places, and SummariseRecord clears its
        // figures.
        return Damaged(g, RecordDamage::kCut);
    }
    PlacesOf(g.finalScores, g.places);
    return true;
}

}  // namespace

// Text for each kind of damage. The last return covers a value outside the enumeration.
const char* RecordDamageText(RecordDamage d) {
    switch (d) {
    case RecordDamage::kNone: return "";
    case RecordDamage::kUnreadable: return "読めないファイル";
    case RecordDamage::kTooLarge: return "大きすぎるファイル";
    case RecordDamage::kNotJson: return "牌譜の形式ではありません";
    case RecordDamage::kNoNames: return "対局者の名前がありません";
    case RecordDamage::kNoDeals: return "局がありません";
    case RecordDamage::kBadDeal: return "局の記録が壊れています";
    case RecordDamage::kScoresDontFollow: return "点数の移動が合いません";
    case RecordDamage::kTooManyTiles: return "同じ牌が5枚以上あります";
    case RecordDamage::kReplayFailed: return "局を再現できません";
    case RecordDamage::kCut: return "対局の途中までの記録です";
    }
    return "";
}

// Entries are taken by name alone: any name ending in ".json" with at least one character before
// it, whatever its file type.
std::vector<RecordFile> ListRecordFiles(const char* dir) {
    std::vector<RecordFile> files;
    DIR* d = dir ? opendir(dir) : nullptr;
    if (!d) return files;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        RecordFile f;
        f.fileName = name;
        f.path = std::string(dir) + "/" + name;
        f.sortKey = KeyOfName(name);
        // A name outside the game's pattern falls back to the file's modification time, or to 0
        // when stat fails, which sorts it last.
        if (f.sortKey < 0) {
            struct stat st;
            f.sortKey = stat(f.path.c_str(), &st) == 0 ? KeyOfTime(st.st_mtime) : 0;
        }
        files.push_back(std::move(f));
    }
    closedir(d);
    // readdir gives no set order. Sorting puts the newest key first and breaks ties by file name,
    // descending, so each listing comes out in the same order.
    std::sort(files.begin(), files.end(), [](const RecordFile& a, const RecordFile& b) {
        return a.sortKey != b.sortKey ? a.sortKey > b.sortKey : a.fileName > b.fileName;
    });
    return files;
}

// Returns kNone with the whole file in text, or a damage with text empty.
RecordDamage ReadRecordText(const char* path, std::string& text) {
    text.clear();
    // Non-blocking, so that a pipe under a record's name cannot hang the reader.
    const int fd = path ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) return RecordDamage::kUnreadable;
    struct stat st;
    RecordDamage damage = RecordDamage::kNone;
    // fstat checks the same open descriptor that is then read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        damage = RecordDamage::kUnreadable;
    } else if (static_cast<unsigned long long>(st.st_size) > kRecordFileMax) {
        damage = RecordDamage::kTooLarge;
    } else {
        text.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            // A read interrupted by a signal is retried. An error or end of file stops the loop.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // A file cut short while read is judged as it stands; one that grew
        // is not read past the size it had.
        text.resize(got);
        damage = got == static_cast<size_t>(st.st_size) ? RecordDamage::kNone : RecordDamage::kUnreadable;
    }
    close(fd);
    if (damage != RecordDamage::kNone) text.clear();
    return damage;
}

// The date from the key is set first. Summarise replaces it with the title's date when the record
// gives one.
GameSummary ReadGameSummary(const RecordFile& file) {
    GameSummary g;
    g.path = file.path;
    g.fileName = file.fileName;
    g.sortKey = file.sortKey;
    g.date = DateOfKey(file.sortKey);
    std::string text;
    g.damage = ReadRecordText(file.path.c_str(), text);
    // A file that fails to read is not summarised and keeps only its path, name, key and date.
    if (g.damage == RecordDamage::kNone) SummariseRecord(text, g);
    return g;
}

// Resets every field Summarise writes, so a reused summary carries nothing over from an earlier
// record.
void SummariseRecord(const std::string& text, GameSummary& g) {
    g.damage = RecordDamage::kNone;
    g.damagedDeal = -1;
    g.cutKept = g.cutPlayed = 0;
    g.player = -1;
    g.deals = 0;
    for (int s = 0; s < 4; ++s) {
        g.names[s].clear();
        g.finalScores[s] = g.places[s] = 0;
        g.seats[s] = SeatFigures{};
    }
    if (!Summarise(text, g)) {
        // A damaged record shows its names at most.
        g.deals = 0;
        for (int s = 0; s < 4; ++s) {
            g.finalScores[s] = g.places[s] = 0;
            g.seats[s] = SeatFigures{};
        }
    }
}

// Takes effect for records whose summarising starts after the store.
void SetRecordDealCheck(RecordDealCheck check) { dealCheck.store(check); }

// Example: scores 30000, 30000, 25000 and 15000 give places 1, 1, 3 and 4. Tied scores share the
// better place, and the place after them is skipped.
void PlacesOf(const int32_t scores[4], int32_t places[4]) {
    for (int s = 0; s < 4; ++s) {
        places[s] = 1;
        for (int o = 0; o < 4; ++o) places[s] += scores[o] > scores[s] ? 1 : 0;
    }
}

// games must be newest first. recent keeps the first kRecentGames games with the player, then is
// reversed to oldest first.
RecordStats ComputeRecordStats(const GameSummary* games, size_t count) {
    RecordStats st;
    int64_t placeSum = 0, scoreSum = 0, won = 0, paid = 0;
    int64_t wins = 0, dealIns = 0, riichis = 0, calls = 0;
    for (size_t i = 0; i < count; ++i) {
        const GameSummary& g = games[i];
        // Unsound records are only counted, cut ones apart from other damage.
        if (!g.Sound()) {
            ++(g.Cut() ? st.cut : st.damaged);
            continue;
        }
        const int32_t p = g.player;
        if (p < 0 || p > 3) {
            ++st.withoutPlayer;
            continue;
        }
        ++st.games;
        st.deals += g.deals;
        const int32_t place = g.places[p];
        // A place outside 1..4 is left out of placeCounts but still enters placeSum.
        if (place >= 1 && place <= 4) ++st.placeCounts[place - 1];
        placeSum += place;
        scoreSum += g.finalScores[p];
        const SeatFigures& f = g.seats[p];
        wins += f.wins, dealIns += f.dealIns, riichis += f.riichis, calls += f.calls;
        won += f.won, paid += f.paid;
        // Newest first: the first kRecentGames are the latest.
        if (st.recentCount < kRecentGames) st.recent[st.recentCount++] = place;
        for (int s = 0; s < 4; ++s) {
            if (s == p || g.names[s].empty()) continue;
            // Opponents are matched by shortened name through a linear search. A rival is created
            // at its first shared game, so its games count is at least 1 when averages are taken.
            auto it = std::find_if(st.rivals.begin(), st.rivals.end(),
                                   [&](const RivalFigures& r) { return r.name == g.names[s]; });
            if (it == st.rivals.end()) {
                st.rivals.push_back(RivalFigures{});
                it = st.rivals.end() - 1;
                it->name = g.names[s];
            }
            ++it->games;
            // Equal places do not count as the player placing above.
            it->playerAbove += place < g.places[s] ? 1 : 0;
            it->playerPlace += place;
            it->rivalPlace += g.places[s];
        }
    }
    std::reverse(st.recent, st.recent + st.recentCount);
    if (st.games > 0) {
        st.averagePlace = static_cast<double>(placeSum) / st.games;
        st.averageScore = static_cast<double>(scoreSum) / st.games;
    }
    // Each rate divides a count of deals by all the deals of the counted games.
    if (st.deals > 0) {
        st.winRate = static_cast<double>(wins) / st.deals;
        st.dealInRate = static_cast<double>(dealIns) / st.deals;
        st.riichiRate = static_cast<double>(riichis) / st.deals;
        st.callRate = static_cast<double>(calls) / st.deals;
    }
    // With no wins or no deal-ins, that average stays 0.
    if (wins > 0) st.averageWon = static_cast<double>(won) / static_cast<double>(wins);
    if (dealIns > 0) st.averagePaid = static_cast<double>(paid) / static_cast<double>(dealIns);
    for (RivalFigures& r : st.rivals) {
        // Turns the totals into averages; games is never 0 here.
        r.playerPlace /= r.games;
        r.rivalPlace /= r.games;
    }
    // stable_sort keeps rivals with equal game counts in the order first met, which starts from
    // the newest game.
    std::stable_sort(st.rivals.begin(), st.rivals.end(),
                     [](const RivalFigures& a, const RivalFigures& b) { return a.games > b.games; });
    return st;
}
