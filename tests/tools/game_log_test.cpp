// Game records read back. Whole games written by the simulator are parsed
// as JSON and every deal is replayed from its record alone: the dealt
// hands, draws, calls, kans and discards rebuild each seat's hand and
// melds, every discard and call must come from the hand, and a winner's
// hand judged again by the rules engine must give the recorded points,
// yaku and score changes. Hand-made calls pin the letters' placement; the
// same seed writes the same bytes; and a deal allocates nothing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/option_fields.h"
#include "rules/score.h"
#include "rules/yaku.h"
#include "rules_fixture.h"
#include "sim.h"
#include "table/deal_context.h"
#include "table/announce.h"
#include "table/game_log.h"
#include "table/record_library.h"
#include "table/record_replay.h"
#include "table/melds.h"
#include "table/mjai.h"
#include "table/record_reader.h"
#include "table/win.h"
#include "rules/seat_question.h"

// Heap allocations while the counting is armed and a deal of a running game
// has started (the game's code, its players and the simulator's loop alike).
namespace {
// Armed by the allocation test only for the length of RunGame and read back after the game
// returns. No ordering with other memory is needed, hence the relaxed loads and adds.
std::atomic<bool> countingArmed{false};
std::atomic<long> dealAllocations{0};
// An allocation counts only while armed, after the record has logged at least one deal, and before
// the game is over. Set-up before the first deal and work after the game ends are therefore not
// counted.
void CountAllocation() {
    if (countingArmed.load(std::memory_order_relaxed) && GameLogDealCount() > 0 && !flowState.gameOver)
        dealAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// The four replaced forms of new all reach CountAllocation. malloc is asked for at least one byte,
// so a zero-size request still gets a distinct non-null pointer, and a null result throws as the
// plain form must.
void* operator new(std::size_t n) {
    CountAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The array form forwards to the scalar one, so each request is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
// The nothrow form counts too, but it returns null instead of throwing.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    CountAllocation();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// These deletes pair with the malloc-based news above, so every block goes back through free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Entry = RecordEntry;
using DealView = RecordDeal;

// The file is read as raw bytes. A file that cannot be opened gives an empty string, which the
// callers catch when they parse or compare it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}


// --- The replay ---------------------------------------------------------

struct MeldPlay {
    // kind is the record entry that made the meld. from is the seat the called tile came from, or
    // the owner itself for a concealed kan.
    Entry::Kind kind;
    std::vector<int32_t> tiles;
    int from;
};

// One seat's state during a replay. take and discard index the seat's next entry in the record's
// takes and discards lists, and the replay ends when both reach their ends.
struct SeatPlay {
    std::vector<int32_t> hand;  // the tile just drawn last
    std::vector<MeldPlay> melds;
    size_t take = 0, discard = 0;
    // drawn holds the last drawn tile until it is discarded or a kan or call clears it, and is 0
    // otherwise. Tsumogiri entries rely on it because they name no tile.
    int32_t drawn = 0;
    // This marks the last draw as a kan replacement, which CheckWin turns into a rinshan win.
    bool rinshanDraw = false;
    // discarded stays false through the seat's first turn unless a call interrupts it, and it
    // decides double riichi. ippatsu is set by riichi and cleared by the seat's next plain
    // discard, by any call, or by the seat's own kan.
    bool riichi = false, doubleRiichi = false, ippatsu = false, discarded = false, called = false;
    // The seat's discards in order. CheckDraw reads them for the first-turn abortive draws.
    std::vector<int32_t> river;
};

// The whole table during a replay. Run copies it before trying each call, so a branch that fails
// leaves the caller's copy untouched.
struct Play {
    SeatPlay seat[4];
    // 70 is what remains of the 136 tiles that SetUpTable lays out, after four 13-tile hands and a
    // 14-tile dead wall.
    int wall = 70;  // the dealer's fourteenth tile is its first draw
    // riichis counts this deal's declarations. They add to the sticks that a win collects, and to
    // the next deal's sticks after a draw.
    int kans = 0, riichis = 0;
    int turn = 0;
    // taking means the seat in turn draws next. rinshanNext makes that draw a replacement that
    // does not shorten the wall, because Kan already did.
    bool taking = true, rinshanNext = false;
    // These hold the tile and the seat that a ron ending the deal must match.
    int32_t lastDiscard = 0;
    int lastDiscarder = -1;
    int kakanSeat = -1;  // the last action was this seat's added kan
    int32_t kakanTile = 0;
    bool endedAfterDraw = false;  // the deal ended on a drawn tile, not before a draw
    bool endedBeforeReplacement = false;  // the deal ended on a kan, its replacement not drawn
};

// Removes one copy of the tile and reports whether one was there. With last set, the search runs
// from the back, so a tsumogiri takes the copy the draw pushed rather than an identical earlier
// one.
bool Take(std::vector<int32_t>& hand, int32_t tile, bool last = false) {
    if (last) {
        for (size_t i = hand.size(); i-- > 0;)
            if (hand[i] == tile) return hand.erase(hand.begin() + static_cast<long>(i)), true;
        return false;
    }
    for (size_t i = 0; i < hand.size(); ++i)
        if (hand[i] == tile) return hand.erase(hand.begin() + static_cast<long>(i)), true;
    return false;
}

class Replayer {
public:
    // Only a reference to the deal is kept, so the deal must outlive the replayer.
    explicit Replayer(const DealView& d) : d_(d) {}

    // The order of events the record allows. The format does not say which
    // of a seat's identical discards a call took, so a call that turns out
    // wrong later is undone and the discard passed instead.
    std::optional<Play> Run(Play p) {
        // Each pass either draws for the seat in turn or plays that seat's next discards entry.
        // The deal ends when a due draw finds no takes left, or when a drawn seat has no discard
        // left; Finished then checks that no seat has entries left over.
        for (;;) {
            const int s = p.turn;
            SeatPlay& me = p.seat[s];
            if (p.taking) {
                if (me.take == d_.takes[s].size()) {
                    // Stopping while a replacement draw is still due means the kan was robbed.
                    // CheckWin reads this flag to recognise a chankan.
                    p.endedBeforeReplacement = p.rinshanNext;
                    return Finished(p);
                }
                const Entry& e = d_.takes[s][me.take++];
                // Call entries are consumed by Call, as answers to a discard. Meeting one where a
                // plain draw is due means the record's order cannot be replayed.
                if (e.kind != Entry::kTile) return Fail("a call string where a draw was due");
                // Replacement draws skip this decrement. For example, the dealer's first draw
                // takes the wall from 70 to 69, and once the count reaches 0 the next plain draw
                // fails here.
                if (!p.rinshanNext && --p.wall < 0) return Fail("drawn past the end of the wall");
                me.rinshanDraw = p.rinshanNext;
                p.rinshanNext = false;
                me.hand.push_back(e.tiles[0]);
                me.drawn = e.tiles[0];
                p.taking = false;
                continue;
            }
            if (me.discard == d_.discards[s].size()) {
                // The seat drew and has no further entry. This is a tsumo, or an abortive draw
                // declared on the drawn tile.
                p.endedAfterDraw = true;
                return Finished(p);
            }
            const Entry& e = d_.discards[s][me.discard++];
            switch (e.kind) {
            case Entry::kTile:
            case Entry::kTsumogiri:
            case Entry::kRiichi:
            case Entry::kRiichiTsumogiri: {
                // Tsumogiri entries name no tile. The discard is the tile just drawn, which must
                // exist.
                const bool tsumogiri = e.kind == Entry::kTsumogiri || e.kind == Entry::kRiichiTsumogiri;
                if (tsumogiri && !me.drawn) return Fail("60 with no drawn tile");
                const int32_t tile = tsumogiri ? me.drawn : e.tiles[0];
                if (!Take(me.hand, tile, tsumogiri)) return Fail("a discard that was not in the hand");
                if (e.kind == Entry::kRiichi || e.kind == Entry::kRiichiTsumogiri) {
                    if (me.riichi || me.called) return Fail("riichi by a seat in riichi or with an open hand");
                    // A riichi declared before the seat's first discard, with no call before it,
                    // counts as double riichi.
                    me.doubleRiichi = !me.discarded;
                    me.riichi = me.ippatsu = true;
                    ++p.riichis;
                } else {
                    me.ippatsu = false;  // its chance ended with the draw just checked
                }
                me.discarded = true;
                me.drawn = 0;
                me.river.push_back(tile);
                // Any discard ends the chance to rob an earlier added kan.
                p.kakanSeat = -1;
                p.lastDiscard = tile;
                p.lastDiscarder = s;
                // The other seats are tried in the order s+1, s+2, s+3. A seat whose next take is
                // a call on this tile from s gets a copy of the play; the first branch that
                // replays to the end is the result, and if none does, the discard passes.
                for (int k = 1; k <= 3; ++k) {
                    const int o = (s + k) % 4;
                    const SeatPlay& other = p.seat[o];
                    // A seat with no takes left cannot call.
                    if (other.take == d_.takes[o].size()) continue;
                    const Entry& c = d_.takes[o][other.take];
                    if (!c.IsCall() || c.Source(o) != s || c.Called() != tile) continue;
                    Play q = p;
                    if (!Call(q, o)) continue;
                    // The branch plays out the rest of the deal, so its success is the whole
                    // result.
                    if (std::optional<Play> done = Run(q)) return done;
                }
                // No call took the tile, or every call tried failed, so the next seat draws.
                p.turn = (s + 1) % 4;
                p.taking = true;
                continue;
            }
            case Entry::kConcealedKan: {
                // The four tiles are taken out of the hand first, and then must all be one kind.
                // The meld's source is the seat itself.
                for (int32_t t : e.tiles)
                    if (!Take(me.hand, t)) return Fail("a concealed kan's tile that was not in the hand");
                for (int32_t t : e.tiles)
                    if (Kind(t) != Kind(e.tiles[0])) return Fail("a concealed kan of mixed tiles");
                me.melds.push_back({e.kind, e.tiles, s});
                Kan(p, me);
                // Clearing kakanSeat keeps a ron after this kan from being read as robbing an
                // earlier added kan.
                p.kakanSeat = -1;
                continue;
            }
            case Entry::kAddedKan: {
                // e.tiles holds all four tiles, with the added one at letterAt. Removing it leaves
                // the three the pon was recorded with, and these must equal an existing pon's
                // tiles in the same order.
                const int32_t added = e.Called();
                std::vector<int32_t> pon = e.tiles;
                pon.erase(pon.begin() + e.letterAt);
                MeldPlay* meld = nullptr;
                for (MeldPlay& m : me.melds)
                    if (m.kind == Entry::kPon && m.tiles == pon) meld = &m;
                if (!meld) return Fail("an added kan without its pon");
                if (!Take(me.hand, added)) return Fail("an added kan's tile that was not in the hand");
                // The meld is upgraded in place, so the meld count stays the same and Finished's
                // hand-size formula still holds.
                meld->kind = Entry::kAddedKan;
                meld->tiles = e.tiles;
                Kan(p, me);
                // Remembered so that a ron ending the deal before the replacement draw can be read
                // as robbing this kan.
                p.kakanSeat = s;
                p.kakanTile = added;
                continue;
            }
            default: return Fail("an entry that does not belong in the discards");
            }
        }
    }

    const std::string& why() const { return why_; }

private:
    // Records the reason and yields no play. The message kept is the latest failure, which may
    // come from a branch later abandoned.
    std::optional<Play> Fail(const std::string& why) {
        why_ = why;
        return std::nullopt;
    }

    // Every entry read, and every hand of the size its melds leave.
    std::optional<Play> Finished(const Play& p) {
        // The expected hand size is 13 less 3 per meld, plus 1 if a tile is drawn. For example,
        // two melds and a drawn tile leave 13 - 6 + 1 = 8. A kan counts as three because its
        // replacement draw makes up its fourth tile.
        for (int s = 0; s < 4; ++s) {
            const SeatPlay& seat = p.seat[s];
            if (seat.take != d_.takes[s].size() || seat.discard != d_.discards[s].size())
                return Fail("entries left over after the deal ended");
            const size_t expected = 13 - 3 * seat.melds.size() + (seat.drawn ? 1 : 0);
            if (seat.hand.size() != expected) return Fail("a hand of the wrong size at the end");
        }
        return p;
    }

    // All three kinds of kan end here. This voids the seat's ippatsu and clears the drawn tile so
    // a tsumogiri cannot name it. The turn stays with the same seat, so its next pass is the
    // replacement draw.
    static void Kan(Play& p, SeatPlay& me) {
        me.ippatsu = false;
        me.drawn = 0;
        ++p.kans;
        --p.wall;  // each kan shortens the live wall by one
        p.rinshanNext = true;
        p.taking = true;
    }

    // Seat o's next take is consumed as a call on the last discard. A failure returns false with
    // why_ set. The caller works on a copy of the play, so nothing needs undoing.
    bool Call(Play& p, int o) {
        SeatPlay& c = p.seat[o];
        const Entry& e = d_.takes[o][c.take++];
        if (c.riichi) return Fail("a call by a seat in riichi"), false;
        // The tile at letterAt came from the discard, so only the others must come from the
        // caller's hand.
        for (size_t i = 0; i < e.tiles.size(); ++i)
            if (static_cast<int>(i) != e.letterAt && !Take(c.hand, e.tiles[i])) return Fail("a call's tile that was not in the hand"), false;
        if (e.kind == Entry::kChi && !(Kind(e.tiles[0]) < 30 && IsRun(e.tiles))) return Fail("a chi that is not a run"), false;
        if (e.kind != Entry::kChi)
            for (int32_t t : e.tiles)
                if (Kind(t) != Kind(e.tiles[0])) return Fail("a pon or kan of mixed tiles"), false;
        c.melds.push_back({e.kind, e.tiles, p.lastDiscarder});
        // A call breaks every seat's ippatsu and ends the uninterrupted first turn, so a later
        // riichi is not a double riichi.
        for (SeatPlay& seat : p.seat) {
            seat.discarded = true;
            seat.ippatsu = false;
        }
        c.called = true;
        c.drawn = 0;
        // The caller now discards without drawing.
        p.turn = o;
        p.taking = false;
        // An open kan is followed by an after-kan entry among the caller's discards. That entry is
        // consumed here, and the caller then draws a replacement instead of discarding.
        if (e.kind == Entry::kOpenKan) {
            if (c.discard == d_.discards[o].size() || d_.discards[o][c.discard].kind != Entry::kAfterKan)
                return Fail("an open kan without its 0"), false;
            ++c.discard;
            Kan(p, c);
        }
        return true;
    }

    // The vector is taken by value, so sorting leaves the meld's own order alone. Three kinds that
    // are consecutive after sorting form a run; for example, kinds 4, 3, 5 sort to 3, 4, 5.
    static bool IsRun(std::vector<int32_t> t) {
        std::sort(t.begin(), t.end(), [](int32_t a, int32_t b) { return Kind(a) < Kind(b); });
        return Kind(t[1]) == Kind(t[0]) + 1 && Kind(t[2]) == Kind(t[0]) + 2;
    }

    const DealView& d_;
    std::string why_;
};

// --- Checking a replayed deal against its result ------------------------

struct Coverage {
    // Totals across every record a test checks. They feed the summary printout and the closing
    // expectations that wins, calls, kans and chankans occurred.
    int deals = 0, wins = 0, tsumo = 0, ron = 0, chankan = 0, rinshan = 0, riichiWins = 0, uraShown = 0;
    int draws = 0, calls = 0, kans = 0, reds = 0, limitHands = 0;
    // Counts of deals by the name of their ending.
    std::map<std::string, int> endings;
};

// The table records as the replay left them, for the rules engine.
void SetUpTable(const DealView& d, const Play& p) {
    // The global table is rebuilt from scratch for the rules engine. Every seat starts at 25000
    // because only score changes are checked. The sticks include the riichis declared in this
    // deal.
    ResetTableState();
    // kyoku counts deals from the first. The dealer is kyoku mod 4 and the round is kyoku / 4, so
    // kyoku 5 is round 1 with seat 1 dealing.
    const int dealer = d.kyoku % 4;
    tableState.roundIndex = d.kyoku / 4;
    tableState.dealer = dealer;
    tableState.repeatCounter = d.honba;
    tableState.riichiSticks = d.sticks + p.riichis;
    for (int s = 0; s < 4; ++s) {
        const SeatPlay& seat = p.seat[s];
        seatState[s].score = 25000;
        // Winds count from the dealer. With dealer 2, seat 1 gets (1 - 2 + 4) % 4 = 3.
        seatState[s].seatWind = (s - dealer + 4) % 4;
        seatState[s].isRiichi = seat.riichi;
        seatState[s].isDoubleRiichi = seat.doubleRiichi;
        seatState[s].isIppatsu = seat.ippatsu;
        seatState[s].hasDiscarded = seat.discarded;
        // At most 15 tiles are copied, while count records the full size.
        for (size_t i = 0; i < seat.hand.size() && i < 15; ++i) tehai[s].tile[i] = seat.hand[i];
        tehai[s].count = static_cast<int32_t>(seat.hand.size());
        // Each meld goes to RecordMeld with its first three tiles. An added kan is recorded as its
        // pon and then recorded again as a kan.
        for (const MeldPlay& m : seat.melds) {
            const int32_t three[3] = {m.tiles[0], m.tiles[1], m.tiles[2]};
            switch (m.kind) {
            case Entry::kChi: RecordMeld(s, kMeldChi, three); break;
            case Entry::kPon: RecordMeld(s, kMeldPon, three); break;
            case Entry::kOpenKan: RecordMeld(s, kMeldOpenKan, three); break;
            case Entry::kConcealedKan: RecordMeld(s, kMeldConcealedKan, three); break;
            default:
                RecordMeld(s, kMeldPon, three);
                RecordMeld(s, kMeldOpenKan, three, true);
                break;
            }
        }
    }
    // Every wall entry is rewritten. The entries from p.wall on get 1 in their second field and
    // the rest 0, and then RecountWall recounts.
    for (int32_t i = 0; i < 136; ++i) Yama[i] = YamaEntry{1, static_cast<uint8_t>(i >= p.wall)};
    RecountWall();
    // The first indicator goes to slot 4, or 0 when the record has none.
    Wanpai[4].tile = d.dora.empty() ? 0 : d.dora[0];
    // At most four kans are counted, and slot k is marked taken for each one. With kan dora on,
    // kan k's indicator goes to slot 6 + 2k, which leaves 7 + 2k for the ura that CheckWin fills.
    for (int k = 0; k < std::min(p.kans, 4); ++k) {
        Wanpai[k].taken = 1;
        if (optionRecord.KanDora && d.dora.size() > static_cast<size_t>(k + 1)) Wanpai[6 + 2 * k].tile = d.dora[k + 1];
    }
}

// han from "(n飜)", -1 from "(役満)".
int HanOf(const std::string& yaku) {
    // A text ending in "(役満)" with something before it gives -1. Otherwise the number after the
    // last "(" is read, so "立直(1飜)" gives 1. No "(" at all, or one at the very start, gives -2,
    // which CheckWin rejects.
    const std::string yakuman = "(役満)";
    if (yaku.size() > yakuman.size() && yaku.compare(yaku.size() - yakuman.size(), yakuman.size(), yakuman) == 0) return -1;
    const size_t open = yaku.rfind('(');
    if (open == std::string::npos || open == 0) return -2;
    return std::atoi(yaku.c_str() + open + 1);
}

void CheckWin(const DealView& d, const Play& p, Coverage& cover) {
    // The result's third entry lists winner, payer, responsible seat, points text, and then one
    // entry per yaku.
    const Json& info = d.result[2];
    ASSERT_GE(info.size(), 5u) << "a win names its winner, payer, responsible seat, points and yaku";
    const int w = static_cast<int>(info[0].number), from = static_cast<int>(info[1].number),
              pao = static_cast<int>(info[2].number);
    ASSERT_TRUE(w >= 0 && w < 4 && from >= 0 && from < 4 && pao >= 0 && pao < 4);
    // A win is a tsumo exactly when the payer field names the winner.
    const bool tsumo = from == w;
    int32_t extra = 0;
    WinKind winType = WinKind::Ron;
    if (tsumo) {
        // A tsumo needs the replay to have stopped after the winner's draw. If that draw was a
        // replacement, the win is scored as rinshan.
        ASSERT_TRUE(p.endedAfterDraw && p.turn == w) << "a tsumo ends on the winner's draw";
        winType = p.seat[w].rinshanDraw ? WinKind::Rinshan : WinKind::Tsumo;
    } else if (p.endedBeforeReplacement && p.kakanSeat == from && p.turn == from) {
        // A robbed kan: the record shows no replacement draw.
        winType = WinKind::Chankan;
        // For a robbed kan, the winning tile is the one added to the pon.
        extra = p.kakanTile;
    } else {
        ASSERT_TRUE(!p.endedAfterDraw && !p.endedBeforeReplacement && p.lastDiscarder == from)
            << "a ron ends on the payer's discard";
        // A ron wins on the last discard, which is where the replay must have stopped.
        extra = p.lastDiscard;
    }
    SetUpTable(d, p);
    const bool riichi = p.seat[w].riichi;
    // Ura indicators are expected only for a riichi winner. There is one for the first indicator
    // when ura dora is on, plus one per kan (at most four) when kan ura is on. A riichi win with
    // both on and two kans expects 3.
    const size_t uraExpected =
        riichi ? (optionRecord.UraDora ? 1 : 0) + (optionRecord.KanUraDora ? std::min(p.kans, 4) : 0) : 0;
    ASSERT_EQ(d.ura.size(), uraExpected) << "ura indicators are shown exactly for a riichi win";
    size_t u = 0;
    if (riichi && optionRecord.UraDora) Wanpai[5].tile = d.ura[u++];
    for (int k = 0; riichi && optionRecord.KanUraDora && k < std::min(p.kans, 4); ++k) Wanpai[7 + 2 * k].tile = d.ura[u++];
    // A responsible seat other than the winner is flagged so the engine charges it.
    if (pao != w) paoFlag[w][pao] = 1;
    winResult = WinResult{};
    winResult.winner = w;
    // On a tsumo the payer is the responsible seat, which is the winner itself when no one else is
    // responsible.
    winResult.payer = tsumo ? pao : from;
    winResult.isTsumo = tsumo;
    // One context is reused across wins and reset before each judgement.
    static RulesContext cx;
    ResetRulesContext(cx);
    // The engine must find the replayed hand a win. extra is the winning tile for ron and chankan,
    // and 0 for tsumo.
    ASSERT_TRUE(JudgeAndScore(cx, w, extra, winType)) << "the replayed hand is not a win";
    // Applying the settlement fills paymentTable, and the deltas below are read from it.
    ApplyWinSettlement(cx.Settlement);

    // Score changes: the payments, the repeat bonus and every stick on the table.
    int sum = 0;
    for (int s = 0; s < 4; ++s) {
        // A seat's change is its bonus, plus what the others paid it (pay[o][s]), less what it
        // paid them (pay[s][o]).
        int delta = paymentTable.bonus[s];
        for (int o = 0; o < 4; ++o) delta += paymentTable.pay[o][s] - paymentTable.pay[s][o];
        EXPECT_EQ(delta, d.result[1][s].number) << "score change of player " << s;
        sum += static_cast<int>(d.result[1][s].number);
    }
    // The changes sum to the sticks collected: the ones carried in and those from this deal's
    // riichis. One carried stick and two riichis give 3000.
    EXPECT_EQ(sum, 1000 * (d.sticks + p.riichis));

    // The points text: fu and han, or the limit, then the value as paid.
    const std::string text = info[3].text;
    // Seat wind 0 marks the dealer.
    const bool dealer = seatState[w].seatWind == 0;
    // The limits scale from m. For a non-dealer (m = 8000), 12000 passes 2 * points >= 3 * m and
    // is named 跳満, 16000 is 倍満, and 32000 or more is 役満.
    const int32_t m = dealer ? 12000 : 8000, points = winResult.points;
    const char* limit = points >= 4 * m ? "役満" : points >= 3 * m ? "三倍満" : points >= 2 * m ? "倍満"
                      : 2 * points >= 3 * m ? "跳満" : points >= m ? "満貫" : nullptr;
    std::string value;
    if (limit) {
        ++cover.limitHands;
        ASSERT_EQ(text.rfind(limit, 0), 0u) << text;
        value = text.substr(std::strlen(limit));
    } else {
        // Below the limits, the text must begin with the rounded fu and the judged han.
        char fuHan[32];
        std::snprintf(fuHan, sizeof fuHan, "%d符%d飜", RoundFu(cx.AgariScore.totalFu), cx.AgariScore.yaku.hanSum);
        ASSERT_EQ(text.rfind(fuHan, 0), 0u) << text << " judged " << fuHan;
        value = text.substr(std::strlen(fuHan));
    }
    // The repeat bonus each payer adds, which the per-seat figures leave out.
    const int honbaEach = 100 * d.honba;
    // A ron shows the points as a single figure. A tsumo shows what the payers paid, and is
    // checked only when no other seat is responsible.
    if (!tsumo) {
        EXPECT_EQ(value, std::to_string(points) + "点");
    } else if (pao == w) {
        // As each seat paid it, less the repeat bonus: non-dealer-dealer, or ∀ for all.
        int child = 0, parent = 0;
        // child is what a non-dealer paid and parent what the dealer paid, each less the repeat
        // bonus; with one honba, a payment of 2100 shows as 2000. A dealer's win has only
        // non-dealer payers, so one figure followed by ∀ is shown.
        for (int s = 0; s < 4; ++s) {
            if (s == w) continue;
            (seatState[s].seatWind == 0 ? parent : child) = paymentTable.pay[s][w] - honbaEach;
        }
        EXPECT_EQ(value, dealer ? std::to_string(child) + "点∀" : std::to_string(child) + "-" + std::to_string(parent) + "点");
    }

    // Yaku: han add up to the judge's, or one 役満 per yakuman.
    int han = 0, yakuman = 0;
    // Yaku entries start at index 4. Each one either adds its han or counts as one yakuman, and
    // entries beginning with the red-dora name also count toward coverage.
    for (size_t i = 4; i < info.size(); ++i) {
        const int h = HanOf(info[i].text);
        ASSERT_GE(h, -1) << info[i].text;
        if (h == -1) ++yakuman;
        else han += h;
        if (info[i].text.rfind("赤ドラ", 0) == 0) ++cover.reds;
    }
    // A yakuman hand must list no han-valued entries, and one 役満 entry per yakuman judged.
    if (cx.YakumanList.count > 0) {
        EXPECT_EQ(han, 0);
        EXPECT_EQ(yakuman, cx.YakumanList.count);
    } else {
        EXPECT_EQ(yakuman, 0);
        EXPECT_EQ(han, cx.AgariScore.yaku.hanSum) << text;
    }
    ++cover.wins;
    cover.tsumo += tsumo;
    cover.ron += !tsumo;
    cover.chankan += winType == WinKind::Chankan;
    cover.rinshan += winType == WinKind::Rinshan;
    cover.riichiWins += riichi;
    cover.uraShown += !d.ura.empty();
}

// Asks the engine for the waits of the seat's hand as SetUpTable left it. Any nonzero entry in the
// returned array counts as a wait.
bool Tenpai(int seat) {
    static RulesContext cx;
    SetTehaiCount(cx, seat, 0);
    uint8_t waits[44];
    GetMachiPai(cx, kNone, waits);
    for (uint8_t w : waits)
        if (w) return true;
    return false;
}

void CheckDraw(const DealView& d, const Play& p) {
    // The result's first entry names how the deal ended.
    const std::string& name = d.result[0].text;
    // The exhaustive draw: "流局" with the noten payments, or the viewers'
    // names when everyone or no one is tenpai and nothing is paid.
    if (name == "流局" || name == "全員聴牌" || name == "全員不聴") {
        // An exhaustive draw stops before a draw is made, with no live tiles left.
        ASSERT_FALSE(p.endedAfterDraw);
        EXPECT_EQ(p.wall, 0) << "an exhaustive draw empties the wall";
        // Only "流局" carries a list of score changes; the other two names pay nothing.
        ASSERT_EQ(d.result.size(), name == "流局" ? 2u : 1u);
        SetUpTable(d, p);
        int tenpai = 0, sum = 0, gained = 0;
        for (int s = 0; s < 4; ++s) {
            const int delta = name == "流局" ? static_cast<int>(d.result[1][s].number) : 0;
            const bool t = Tenpai(s);
            tenpai += t;
            sum += delta;
            gained += delta > 0 ? delta : 0;
            // A tenpai seat never loses and a noten seat never gains.
            EXPECT_TRUE(t ? delta >= 0 : delta <= 0) << "player " << s << (t ? " tenpai" : " noten");
        }
        EXPECT_EQ(sum, 0);
        // Whenever some seats but not all are tenpai, the noten payments total 3000 to the tenpai
        // side. One tenpai seat gains 3000, and two gain 1500 each.
        EXPECT_EQ(gained, tenpai == 0 || tenpai == 4 ? 0 : 3000);
        const int shown = name == "全員聴牌" ? 4 : name == "全員不聴" ? 0 : -1;
        if (shown >= 0) {
            EXPECT_EQ(tenpai, shown);
        } else {
            EXPECT_TRUE(tenpai > 0 && tenpai < 4) << tenpai << " tenpai";
        }
        return;
    }
    ASSERT_EQ(d.result.size(), 1u) << name;
    // The declarer is the seat in turn after its draw. It must have no discards yet and hold at
    // least nine distinct kinds that IsOrphan accepts.
    if (name == "九種九牌") {
        ASSERT_TRUE(p.endedAfterDraw);
        const SeatPlay& s = p.seat[p.turn];
        EXPECT_TRUE(s.river.empty());
        std::set<int32_t> orphans;
        for (int32_t t : s.hand)
            if (IsOrphan(Kind(t))) orphans.insert(Kind(t));
        EXPECT_GE(orphans.size(), 9u);
    } else if (name == "四風連打") {
        // Every seat's single discard must match seat 0's kind, with no melds made.
        const int32_t wind = Kind(p.seat[0].river.at(0));
        for (const SeatPlay& s : p.seat) {
            EXPECT_EQ(s.river.size(), 1u);
            EXPECT_TRUE(s.melds.empty());
            EXPECT_EQ(Kind(s.river.at(0)), wind);
        }
    } else if (name == "四家立直") {
        for (const SeatPlay& s : p.seat) EXPECT_TRUE(s.riichi);
    } else if (name == "四槓散了") {
        EXPECT_GE(p.kans, 4);
    } else {
        // Any other ending must be "三家和了", and the replay must stop on a discard rather than after
        // a draw.
        EXPECT_EQ(name, "三家和了");
        EXPECT_FALSE(p.endedAfterDraw);
    }
}

// A parse failure is reported as a non-fatal failure with the reader's reason, and the partly
// filled view is still returned.
DealView ReadDeal(const Json& deal) {
    DealView d;
    std::string why;
    EXPECT_TRUE(ReadRecordDeal(deal, d, &why)) << why;
    return d;
}

// Every tile the record shows, counted: never more than four of a kind, or
// more red fives than the rules put in.
void CheckTileCounts(const DealView& d) {
    // Each tile counts under counts[Kind(t)]. Codes above 64 also count under their own code,
    // which is how the counts at 69, 79 and 89 are held to the rules' red-five numbers.
    int32_t counts[128] = {};
    auto add = [&](int32_t t) {
        ASSERT_NE(t, 0) << "a tile code that names no tile";
        ++counts[Kind(t)];
        if (t > 64) ++counts[t];
    };
    // Only plain draws are counted from the takes. A call's tiles already came from hands and
    // draws counted elsewhere.
    for (int32_t t : d.dora) add(t);
    for (int32_t t : d.ura) add(t);
    for (int s = 0; s < 4; ++s) {
        for (int32_t t : d.haipai[s]) add(t);
        for (const Entry& e : d.takes[s])
            if (e.kind == Entry::kTile) add(e.tiles[0]);
    }
    // Kinds 1 to 43 may appear at most four times each.
    for (int k = 1; k < 44; ++k) EXPECT_LE(counts[k], 4) << "kind " << k;
    EXPECT_LE(counts[69], optionRecord.RedManCount);
    EXPECT_LE(counts[79], optionRecord.RedPinCount);
    EXPECT_LE(counts[89], optionRecord.RedSouCount);
}

// One game's record: every deal replayed and checked, and each deal's
// start following from the one before.
void CheckRecord(const Json& record, Coverage& cover) {
    // The record must be an object with these four keys and exactly four player names.
    ASSERT_EQ(record.type, Json::kObject);
    for (const char* key : {"title", "name", "rule", "log"}) ASSERT_TRUE(record.Get(key)) << key;
    ASSERT_EQ(record.Get("name")->size(), 4u);
    const Json& log = *record.Get("log");
    ASSERT_GT(log.size(), 0u);
    std::optional<DealView> previous;
    int previousRiichis = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE("deal " + std::to_string(i));
        const DealView d = ReadDeal(log[i]);
        // Each seat is dealt 13 tiles, and the reader marked no entry bad.
        for (int s = 0; s < 4; ++s) {
            ASSERT_EQ(d.haipai[s].size(), 13u);
            for (const Entry& e : d.takes[s]) ASSERT_NE(e.kind, Entry::kBad);
            for (const Entry& e : d.discards[s]) ASSERT_NE(e.kind, Entry::kBad);
        }
        CheckTileCounts(d);
        // From the second deal on, this deal's start must follow from how the previous one ended.
        if (previous) {
            const Json& r = previous->result;
            const bool won = r[0].text == "和了";
            for (int s = 0; s < 4; ++s) {
                // Each score is the previous one, plus that deal's change, less 1000 for each
                // riichi the seat declared in it. A deal with no change list counts as no change.
                const int delta = r.size() > 1 ? static_cast<int>(r[1][s].number) : 0;
                int riichiPaid = 0;
                for (const Entry& e : previous->discards[s])
                    riichiPaid += e.kind == Entry::kRiichi || e.kind == Entry::kRiichiTsumogiri ? 1000 : 0;
                EXPECT_EQ(d.scores[s], previous->scores[s] + delta - riichiPaid) << "score of player " << s;
            }
            // A win clears the sticks. Otherwise the carried sticks grow by the previous deal's
            // riichis.
            EXPECT_EQ(d.sticks, won ? 0 : previous->sticks + previousRiichis);
            const int previousDealer = previous->kyoku % 4;
            const std::string& ending = r[0].text;
            // After a win, the previous dealer winning adds one honba and any other winner resets
            // it to 0; a dealer's win at honba 2 gives 3. After a draw, the draw's name picks the
            // expected honba as this chain sets it.
            const int honba = won ? (static_cast<int>(r[2][0].number) == previousDealer ? previous->honba + 1 : 0)
                              : ending == "四風連打" ? previous->honba
                              : ending == "四家立直" ? previous->honba + 1
                                                     : previous->honba + 2;
            EXPECT_EQ(d.honba, honba) << "after " << ending;
        }
        // The replay starts from the dealt hands, with the dealer in turn and due to draw.
        Play start;
        for (int s = 0; s < 4; ++s) start.seat[s].hand = d.haipai[s];
        start.turn = d.kyoku % 4;
        Replayer replayer(d);
        const std::optional<Play> played = replayer.Run(start);
        ASSERT_TRUE(played) << "the deal does not replay: " << replayer.why();
        const std::string& ending = d.result[0].text;
        ++cover.deals;
        ++cover.endings[ending];
        for (const SeatPlay& s : played->seat)
            for (const MeldPlay& m : s.melds) {
                // Calls count chi, pon and open kan, and kans count all three kinds of kan. An
                // open kan therefore counts in both.
                cover.calls += m.kind == Entry::kChi || m.kind == Entry::kPon || m.kind == Entry::kOpenKan;
                cover.kans += m.kind == Entry::kOpenKan || m.kind == Entry::kConcealedKan || m.kind == Entry::kAddedKan;
            }
        if (ending == "和了") {
            CheckWin(d, *played, cover);
        } else {
            EXPECT_TRUE(d.ura.empty());
            CheckDraw(d, *played);
            ++cover.draws;
        }
        // The previous deal is kept together with the riichis its replay counted, for the next
        // deal's checks.
        previous = d;
        previousRiichis = played->riichis;
    }
}

// a and b sit opposite each other: seats 0 and 2 get a, and seats 1 and 3 get b.
SimOptions GameOptions(PlayerKind a, PlayerKind b, uint64_t seed) {
    SimOptions o;
    o.seed = seed;
    o.players[0] = o.players[2] = a;
    o.players[1] = o.players[3] = b;
    // A noten dealer passes the deal, so that weak players finish a game.
    for (const char* rule : {"NotenDealerLoses[0]", "NotenDealerLoses[1]"}) o.rules.push_back({rule, 1});
    o.rules.push_back({"RedManCount", 1});
    o.rules.push_back({"RedPinCount", 2});
    o.rules.push_back({"RedSouCount", 1});
    return o;
}

class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs and tests apart. The directory is cleared first
        // in case an earlier run left it behind.
        dir = std::filesystem::temp_directory_path() /
              ("game_log_test_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Plays game `game` of the run and returns its record's text.
    std::string PlayGame(SimOptions o, int game) {
        // The record is written as <game>.json in the test's directory and read back from there.
        o.logDir = dir.string();
        const GameResult r = RunGame(o, game);
        EXPECT_TRUE(r.finished) << (r.failure ? r.failure : "");
        return ReadFile(dir / (std::to_string(game) + ".json"));
    }

    std::filesystem::path dir;
};

TEST_F(GameLogTest, EveryDealReplaysFromItsRecord) {
    Coverage cover;
    struct Run {
        PlayerKind a, b;
        uint64_t seed;
        int games;
    };
    // Sixty games between random players, then twelve more for each way of seating the base player
    // against them.
    for (const Run& run : {Run{PlayerKind::Random, PlayerKind::Random, 11, 60}, Run{PlayerKind::Base, PlayerKind::Random, 12, 12},
                           Run{PlayerKind::Random, PlayerKind::Base, 13, 12}}) {
        const SimOptions o = GameOptions(run.a, run.b, run.seed);
        for (int g = 0; g < run.games; ++g) {
            SCOPED_TRACE("seed " + std::to_string(run.seed) + " game " + std::to_string(g));
            const std::string text = PlayGame(o, g);
            const std::optional<Json> record = ParseJson(text);
            ASSERT_TRUE(record) << "not JSON";
            CheckRecord(*record, cover);
            // Stopping at the first fatal failure keeps one broken record from flooding the
            // output.
            if (HasFatalFailure()) return;
        }
    }
    // The four characters: two games with an added kan robbed.
    SimOptions characters;
    characters.seed = 101;
    const PlayerKind cast[4] = {PlayerKind::Okabe, PlayerKind::Kashiwagi, PlayerKind::Taniguchi, PlayerKind::Morishita};
    std::copy(cast, cast + 4, characters.players);
    // The closing chankan expectation depends on these two games still robbing a kan.
    for (int g : {28, 54}) {
        SCOPED_TRACE("the characters, game " + std::to_string(g));
        const std::optional<Json> record = ParseJson(PlayGame(characters, g));
        ASSERT_TRUE(record) << "not JSON";
        CheckRecord(*record, cover);
        if (HasFatalFailure()) return;
    }
    std::printf("replayed %d deals: %d wins (%d tsumo, %d ron, %d chankan, %d rinshan, %d riichi, %d with ura, "
                "%d limit hands, %d with red fives), %d draws, %d calls, %d kans\n",
                cover.deals, cover.wins, cover.tsumo, cover.ron, cover.chankan, cover.rinshan, cover.riichiWins,
                cover.uraShown, cover.limitHands, cover.reds, cover.draws, cover.calls, cover.kans);
    for (const auto& [ending, n] : cover.endings) std::printf("  %s %d\n", ending.c_str(), n);
    EXPECT_GT(cover.wins, 0);
    EXPECT_GT(cover.calls, 0);
    EXPECT_GT(cover.kans, 0);
    EXPECT_GT(cover.chankan, 0);
}

// The yardstick against the four characters, in every seat: every record replays.
TEST_F(GameLogTest, TheYardstickPlaysLegalGames) {
    Coverage cover;
    SimOptions o;
    o.seed = 17;
    const PlayerKind cast[4] = {PlayerKind::Okabe, PlayerKind::Kashiwagi, PlayerKind::Taniguchi, PlayerKind::Morishita};
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        // Game g puts the yardstick at seat g and the characters elsewhere, so each seat is tried
        // once across four games.
        for (int p = 0; p < 4; ++p) o.players[p] = p == g ? PlayerKind::Efficient : cast[p];
        const std::optional<Json> record = ParseJson(PlayGame(o, g));
        ASSERT_TRUE(record) << "not JSON";
        CheckRecord(*record, cover);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(cover.riichiWins, 0);
}

// The mjai log replayed event by event: every tile played is in its
// player's hand, the scores moved by reach_accepted, hora and ryukyoku are
// the ones each deal of the tenhou.net/6 record starts from, each deal's
// indicators (the first and every kan's) are the record's, a winner in
// riichi is shown as many ura indicators, and the hands a win or a draw
// shows are the hands held.
void CheckMjaiLog(const std::string& mjson, const Json& record) {
    // Each seat's hand is a multiset, set at start_kyoku and changed by draws, discards and calls.
    // The running scores move only by the deltas of reach_accepted, hora and ryukyoku.
    const Json& log = *record.Get("log");
    std::istringstream lines(mjson);
    std::multiset<int32_t> hand[4];
    int running[4] = {};
    size_t deal = 0;
    int lineNo = 0;
    bool ended = false;
    DealView current;
    std::vector<int32_t> indicators;
    // A fatal assertion inside this lambda returns only from the lambda, which is why the loop
    // checks HasFatalFailure at its end.
    auto take = [&](int player, int32_t tile) {
        auto it = hand[player].find(tile);
        ASSERT_NE(it, hand[player].end()) << "player " << player << " plays " << MjaiTileName(tile) << " not held";
        hand[player].erase(it);
    };
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE("line " + std::to_string(++lineNo) + ": " + line);
        MjaiMessage m;
        std::string error;
        ASSERT_TRUE(ParseMjai(line, m, &error)) << error;
        ASSERT_FALSE(ended);
        const std::string& t = m.type;
        if (t == "start_kyoku") {
            ASSERT_LT(deal, log.size());
            const DealView d = ReadDeal(log[deal]);
            current = d;
            indicators = {m.doraMarker};
            // The record's deal index comes from the wind and the 1-based kyoku. "S" with kyoku 2
            // gives 4 + 2 - 1 = 5.
            EXPECT_EQ(d.kyoku, (m.bakaze == "S" ? 4 : m.bakaze == "W" ? 8 : m.bakaze == "N" ? 12 : 0) + m.kyoku - 1);
            EXPECT_EQ(d.honba, m.honba);
            EXPECT_EQ(d.sticks, m.kyotaku);
            EXPECT_EQ(m.oya, d.kyoku % 4);
            ASSERT_EQ(m.scores.size(), 4u);
            ASSERT_EQ(m.tehais.size(), 4u);
            for (int p = 0; p < 4; ++p) {
                EXPECT_EQ(m.scores[p], d.scores[p]) << "player " << p << " at deal " << deal;
                // From the second deal on, the announced scores must equal the running totals
                // carried over from the last deal.
                if (deal > 0) {
                    EXPECT_EQ(m.scores[p], running[p]) << "player " << p << " at deal " << deal;
                }
                running[p] = m.scores[p];
                hand[p] = std::multiset<int32_t>(m.tehais[p].begin(), m.tehais[p].end());
                std::vector<int32_t> dealt = d.haipai[p];
                EXPECT_EQ(std::multiset<int32_t>(dealt.begin(), dealt.end()), hand[p]) << "player " << p;
            }
            ++deal;
        } else if (t == "tsumo") {
            hand[m.actor].insert(m.pai);
        } else if (t == "dahai") {
            take(m.actor, m.pai);
        } else if (t == "chi" || t == "pon" || t == "daiminkan" || t == "ankan" || t == "kakan") {
            // An added kan takes only the added tile from the hand, while the other calls take the
            // tiles they consumed. The consumed count is two for chi and pon, three for added and
            // open kans, and four for a concealed kan.
            if (t == "kakan") take(m.actor, m.pai);
            else
                for (int32_t c : m.consumed) take(m.actor, c);
            EXPECT_EQ(m.consumed.size(), t == "chi" || t == "pon" ? 2u : t == "kakan" ? 3u : t == "ankan" ? 4u : 3u);
        } else if (t == "dora") {
            // Each dora message adds to the deal's indicators, which end_kyoku compares with the
            // record's list.
            indicators.push_back(m.doraMarker);
        } else if (t == "end_kyoku") {
            EXPECT_EQ(indicators, current.dora) << "the indicators of deal " << deal;
        }
        if (t == "hora") {
            // When ura markers are shown, there is one per turned indicator, and they must equal
            // the record's ura list up to that many.
            if (!m.uraMarkers.empty()) {
                EXPECT_EQ(m.uraMarkers.size(), indicators.size());
                EXPECT_EQ(m.uraMarkers, std::vector<int32_t>(current.ura.begin(), current.ura.begin() + static_cast<long>(std::min(current.ura.size(), m.uraMarkers.size()))));
            }
            // The hand shown at a win must be the multiset held at that point.
            EXPECT_EQ(std::multiset<int32_t>(m.horaTehais.begin(), m.horaTehais.end()), hand[m.actor]);
        }
        if (t == "ryukyoku") {
            const std::optional<Json> j = ParseJson(line);
            const Json* tenpais = j ? j->Get("tenpais") : nullptr;
            ASSERT_TRUE(tenpais && tenpais->IsArray() && tenpais->size() == 4);
            ASSERT_EQ(m.tehais.size(), 4u);
            for (int p = 0; p < 4; ++p) {
                const std::multiset<int32_t> shown(m.tehais[p].begin(), m.tehais[p].end());
                // A seat marked tenpai by a JSON true shows its held hand. Any other seat shows as
                // many zero tiles as it holds.
                if ((*tenpais)[static_cast<size_t>(p)].type == Json::kBool && (*tenpais)[static_cast<size_t>(p)].number) {
                    EXPECT_EQ(shown, hand[p]) << "player " << p;
                } else {
                    const std::vector<int32_t> hidden(hand[p].size(), 0);
                    EXPECT_EQ(shown, std::multiset<int32_t>(hidden.begin(), hidden.end())) << "player " << p;
                }
            }
        }
        // After the deltas are added, the scores the message carries must equal the running
        // totals.
        if (t == "reach_accepted" || t == "hora" || t == "ryukyoku") {
            ASSERT_EQ(m.deltas.size(), 4u);
            for (int p = 0; p < 4; ++p) running[p] += m.deltas[p];
            for (int p = 0; p < 4; ++p) EXPECT_EQ(m.scores.at(p), running[p]) << "player " << p;
        }
        if (t == "end_game") {
            for (int p = 0; p < 4; ++p) EXPECT_EQ(m.scores.at(p), running[p]) << "player " << p;
            ended = true;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(ended);
    // The log must reach end_game, having used every deal of the record.
    EXPECT_EQ(deal, log.size());
}

TEST_F(GameLogTest, TheMjaiLogReplaysToTheRecordsScores) {
    SimOptions o = GameOptions(PlayerKind::Random, PlayerKind::Okabe, 21);
    // The yardstick takes seat 0 in place of the first player kind that GameOptions seated there.
    o.players[0] = PlayerKind::Efficient;
    // The mjai log goes beside the record as <game>.mjson.
    o.mjaiLogDir = dir.string();
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        const std::optional<Json> record = ParseJson(PlayGame(o, g));
        ASSERT_TRUE(record) << "not JSON";
        CheckMjaiLog(ReadFile(dir / (std::to_string(g) + ".mjson")), *record);
        if (HasFatalFailure()) return;
    }
}

// Added kans robbed by a ron (the characters, two games): each keeps its
// indicator in the mjai log, and its replacement draw is gone.
TEST_F(GameLogTest, TheMjaiLogOfARobbedKanKeepsItsIndicator) {
    SimOptions o;
    o.seed = 101;
    const PlayerKind cast[4] = {PlayerKind::Okabe, PlayerKind::Kashiwagi, PlayerKind::Taniguchi, PlayerKind::Morishita};
    std::copy(cast, cast + 4, o.players);
    o.mjaiLogDir = dir.string();
    int robbed = 0;
    for (int g : {28, 54}) {
        SCOPED_TRACE("game " + std::to_string(g));
        const std::optional<Json> record = ParseJson(PlayGame(o, g));
        ASSERT_TRUE(record) << "not JSON";
        const std::string mjson = ReadFile(dir / (std::to_string(g) + ".mjson"));
        CheckMjaiLog(mjson, *record);
        // For each added kan, the two following lines are inspected. When the second is a hora,
        // the kan was robbed, and the first must then be its dora.
        for (size_t at = mjson.find("\"type\":\"kakan\""); at != std::string::npos; at = mjson.find("\"type\":\"kakan\"", at + 1)) {
            const size_t next = mjson.find('\n', at) + 1, after = mjson.find('\n', next) + 1;
            auto is = [&](size_t line, const std::string& type) {
                const std::string start = "{\"type\":\"" + type + "\"";
                return mjson.compare(line, start.size(), start) == 0;
            };
            if (!is(after, "hora")) continue;
            EXPECT_TRUE(is(next, "dora")) << mjson.substr(at, after - at);
            ++robbed;
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(robbed, 0) << "the games no longer rob a kan";
}

// A game longer than its record keeps (the limit lowered here; 1024 deals
// in play): the record keeps the first deals, names the deals played as
// "cut", and no later deal is written over the last one kept (a drawn
// deal, as later drawn deals would have been). The list calls it cut, not
// sound, and the viewer's reader knows where the game went on.
TEST_F(GameLogTest, AGameLongerThanItsRecordKeepsItsFirstDealsAndSaysSo) {
    const SimOptions o = GameOptions(PlayerKind::Okabe, PlayerKind::Kashiwagi, 61);
    const std::string whole = PlayGame(o, 0);
    const std::optional<Json> full = ParseJson(whole);
    ASSERT_TRUE(full);
    const Json& deals = *full->Get("log");
    // The last deal kept: an exhaustive draw with another one after it.
    std::vector<size_t> drawn;
    for (size_t i = 0; i < deals.size(); ++i)
        if (deals[i][16][0].text == "流局" || deals[i][16][0].text == "全員聴牌" || deals[i][16][0].text == "全員不聴")
            drawn.push_back(i);
    ASSERT_GE(drawn.size(), 2u) << "the game has no two exhaustive draws";
    // The limit is set just past the first exhaustive draw, so the last deal kept is a drawn deal
    // and at least one more deal follows it.
    const size_t keep = drawn[0] + 1;
    GameLogLimitDeals(static_cast<int32_t>(keep));
    ::testing::internal::CaptureStderr();
    const std::string cut = PlayGame(o, 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The limit is lowered again to 0 before any assertion below can stop the test, so it cannot
    // stay lowered for later tests.
    GameLogLimitDeals(0);
    const std::optional<Json> record = ParseJson(cut);
    ASSERT_TRUE(record);
    ASSERT_NE(record->Get("cut"), nullptr);
    // "cut" holds the number of deals the game played.
    EXPECT_EQ(record->Get("cut")->number, static_cast<long long>(deals.size()));
    EXPECT_EQ(record->Get("log")->size(), keep);
    // The kept deals as the whole record has them, byte for byte.
    const std::string kept = cut.substr(cut.find("\"log\":"), cut.rfind("]}") - cut.find("\"log\":"));
    EXPECT_EQ(whole.compare(whole.find("\"log\":"), kept.size(), kept), 0);
    EXPECT_NE(err.find("played " + std::to_string(deals.size()) + " deals; its record keeps the first " +
                       std::to_string(keep)),
              std::string::npos)
        << err;
    GameSummary g;
    SummariseRecord(cut, g);
    EXPECT_TRUE(g.Cut()) << RecordDamageText(g.damage);
    EXPECT_EQ(g.cutKept, static_cast<int32_t>(keep));
    EXPECT_EQ(g.cutPlayed, static_cast<int32_t>(deals.size()));
    const RecordStats stats = ComputeRecordStats(&g, 1);
    EXPECT_EQ(stats.cut, 1);
    // A cut game counts neither as a sound game nor as a damaged one.
    EXPECT_EQ(stats.games + stats.damaged, 0);
    ReplayGame game;
    std::string why;
    ASSERT_TRUE(LoadReplayGame(cut, game, &why)) << why;
    EXPECT_EQ(game.cutPlayed, static_cast<int32_t>(deals.size()));
    EXPECT_EQ(game.deals.size(), keep);
}

// Records written by a long run (mahjong-sim --log DIR --mjai-log DIR):
// MAHJONG_RECORDS_DIR=DIR game_log_tests --gtest_filter=*ADirectory*
// replays every one. Skipped without the variable.
TEST_F(GameLogTest, RecordsInADirectoryReplay) {
    const char* from = std::getenv("MAHJONG_RECORDS_DIR");
    if (!from) GTEST_SKIP() << "MAHJONG_RECORDS_DIR names no directory";
    // The run's rules: the defaults (a run with --rule is replayed by its own seed instead).
    SetDefaultOptions(optionRecord);
    // The dependencies are applied to the defaults before the yaku table is built from them.
    ApplyOptionDependencies(optionRecord);
    InitYakuTable(optionRecord);
    Coverage cover;
    int records = 0, logs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const std::optional<Json> record = ParseJson(ReadFile(entry.path()));
        ASSERT_TRUE(record) << "not JSON";
        CheckRecord(*record, cover);
        std::filesystem::path mjson = entry.path();
        mjson.replace_extension(".mjson");
        // An mjai log beside a record is optional and is checked only when present.
        if (std::filesystem::exists(mjson)) {
            CheckMjaiLog(ReadFile(mjson), *record);
            ++logs;
        }
        if (HasFatalFailure()) return;
        ++records;
    }
    std::printf("%d records and %d mjai logs replayed: %d deals, %d wins, %d draws\n", records, logs, cover.deals,
                cover.wins, cover.draws);
    EXPECT_GT(records, 0);
}

// Counts the entries of /proc/self/fd. The count includes the directory stream's own descriptor
// and the dot entries, but both counts compared are taken the same way, so the extras cancel.
int OpenDescriptors() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

// Each misbehaving bot gives its seat to the base player: the game ends,
// its record replays and names the seat, one line on standard error says
// where and why, and the bot's process is gone with its pipes.
TEST_F(GameLogTest, AMisbehavingBotFallsBackAndTheGameGoesOn) {
    struct Case {
        const char* mode;
        int position;
        bool batched;
        const char* reason;  // nullptr: it plays the game through
    } cases[] = {
        {"illegal", 1, false, "an action the table does not allow here: dahai"},
        {"illegal", 0, true, "an action the table does not allow here: dahai"},
        {"actor", 2, false, "it answered for actor"},
        {"malformed", 3, true, "a malformed answer"},
        {"silent", 1, false, "no answer within the time limit"},
        {"exit", 2, true, "the bot closed its output"},
        {"flood", 3, false, "an answer longer than"},
        {"twice", 1, false, "it answered more than once"},
        {"decline", 2, false, nullptr},
        {"decline", 0, true, nullptr},
        {"calls", 1, false, nullptr},
        {"calls", 0, true, nullptr},
    };
    Coverage cover;
    // Taken before any bot starts. After each case the count must be back to it, showing the bot's
    // pipes are closed.
    const int descriptors = OpenDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " at position " + std::to_string(c.position));
        SimOptions o = GameOptions(PlayerKind::Okabe, PlayerKind::Taniguchi, 31);
        o.players[c.position] = PlayerKind::Mjai;
        o.mjaiCommand[c.position] = std::string("'") + MJAI_TEST_BOT + "' " + c.mode;
        o.mjaiBatched = c.batched;
        // Each answer is allowed 300 ms, which the silent bot is made to exceed.
        o.mjaiTimeoutMs = 300;
        o.logDir = dir.string();
        ::testing::internal::CaptureStderr();
        const GameResult r = RunGame(o, 0);
        // The seats are ended before standard error is read back, and before the checks for
        // leftover children and descriptors.
        EndMjaiSeats();
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r.finished) << (r.failure ? r.failure : "");
        // A seat falls back exactly when its case expects a reason.
        EXPECT_EQ(r.fellBack[c.position], c.reason != nullptr);
        const std::string text = ReadFile(dir / "0.json");
        if (c.reason) {
            // A fallback writes exactly one line to standard error.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find("mjai position " + std::to_string(c.position)), std::string::npos) << err;
            EXPECT_NE(err.find("game 0, East"), std::string::npos) << err;
            EXPECT_NE(err.find(", event "), std::string::npos) << err;
            EXPECT_NE(err.find(c.reason), std::string::npos) << err;
            EXPECT_NE(text.find("mjai→base"), std::string::npos);
        } else {
            EXPECT_EQ(err, "");
        }
        const std::optional<Json> record = ParseJson(text);
        ASSERT_TRUE(record) << "not JSON";
        CheckRecord(*record, cover);
        if (HasFatalFailure()) return;
        int status = 0;
        // waitpid on -1 with WNOHANG returns -1 only when no child is left at all, not even a
        // finished one still waiting to be reaped.
        EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "a child is left";
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
}

// A bot's start-up (a model to load, say) has its own allowance, apart
// from the time per decision; the messages name the bot by its whole
// command, and a bot that cannot start fails before its first deal.
TEST_F(GameLogTest, ABotsStartUpHasItsOwnAllowance) {
    struct Case {
        const char* what;
        std::string command;
        int startMs;
        const char* said;  // nullptr: the bot plays the game through
    } cases[] = {
        {"a slow start within its allowance", std::string("'") + MJAI_TEST_BOT + "' slow 800", 5000, nullptr},
        {"a slow start past it", std::string("'") + MJAI_TEST_BOT + "' slow 800", 300, "no answer within the time limit"},
        {"a bot that cannot start", "/nonexistent/bot --level 2", 5000, "(\"/nonexistent/bot --level 2\"): game 0, before its first deal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimOptions o = GameOptions(PlayerKind::Okabe, PlayerKind::Taniguchi, 31);
        o.players[1] = PlayerKind::Mjai;
        o.mjaiCommand[1] = c.command;
        o.mjaiTimeoutMs = 300;
        // The start-up allowance is set apart from the 300 ms per decision. The slow bot's 800 ms
        // start passes under 5000 and fails under 300.
        o.mjaiStartTimeoutMs = c.startMs;
        ::testing::internal::CaptureStderr();
        const GameResult r = RunGame(o, 0);
        EndMjaiSeats();
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r.finished) << (r.failure ? r.failure : "");
        EXPECT_EQ(r.fellBack[1], c.said != nullptr) << err;
        if (c.said) {
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
            // A failure at start-up is placed before the first deal, not at a deal of the game.
            EXPECT_EQ(err.find("East 0"), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

// A kan robbed after its replacement draw: the bot answered its draw with
// a discard that the table never asked for, and plays on.
TEST_F(GameLogTest, ADrawTheTableNeverAskedAboutIsNoFault) {
    SimOptions o;
    o.seed = 8;
    o.players[0] = o.players[2] = PlayerKind::Mjai;
    o.players[1] = PlayerKind::Okabe;
    o.players[3] = PlayerKind::Taniguchi;
    o.mjaiCommand[0] = o.mjaiCommand[2] = std::string("'") + MJAI_TEST_BOT + "' calls";
    o.mjaiLogDir = dir.string();
    const GameResult r = RunGame(o, 19);
    EndMjaiSeats();
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.fellBack[0] || r.fellBack[2]);
    const std::string log = ReadFile(dir / "19.mjson");
    // The test relies on seed 8's game 19 having seat 3 make an added kan.
    EXPECT_NE(log.find("\"kakan\",\"actor\":3"), std::string::npos) << "the game no longer has the robbed kan";
}

// The reference bot through the pipe plays as the yardstick does in
// process, in both forms: the same games, move for move.
TEST_F(GameLogTest, TheReferenceBotPlaysAsTheYardstick) {
    SimOptions o = GameOptions(PlayerKind::Okabe, PlayerKind::Kashiwagi, 41);
    o.mjaiLogDir = dir.string();
    o.players[1] = PlayerKind::Efficient;
    // The comma runs the game first and then reads the log it wrote.
    const std::string inProcess = (RunGame(o, 0), ReadFile(dir / "0.mjson"));
    for (bool batched : {false, true}) {
        o.players[1] = PlayerKind::Mjai;
        o.mjaiCommand[1] = std::string("'") + MJAI_BOT + "'";
        o.mjaiBatched = batched;
        const GameResult r = RunGame(o, 0);
        EndMjaiSeats();
        EXPECT_TRUE(r.finished && !r.fellBack[1]);
        std::string piped = ReadFile(dir / "0.mjson");
        const std::string efficient = "\"efficient\"", mjai = "\"mjai\"";
        std::string expected = inProcess;
        // The one difference expected is the seat's player name: its first "efficient" becomes
        // "mjai".
        expected.replace(expected.find(efficient), efficient.size(), mjai);
        EXPECT_EQ(piped, expected) << (batched ? "batched" : "one event a line");
    }
}

TEST_F(GameLogTest, TheSameSeedWritesTheSameBytes) {
    const SimOptions o = GameOptions(PlayerKind::Random, PlayerKind::Base, 5);
    for (int game : {0, 3}) {
        const std::string first = PlayGame(o, game);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, PlayGame(o, game));
    }
}

// The record goes to a new file of its own making, renamed into place: a
// link planted where a temporary file might be is never written through,
// the record gets the usual mode for a new file, and a record that cannot
// take its place leaves nothing behind.
TEST_F(GameLogTest, TheRecordIsWrittenOnlyIntoAFileOfItsOwn) {
    namespace fs = std::filesystem;
    const SimOptions o = GameOptions(PlayerKind::Random, PlayerKind::Random, 5);
    const std::string played = PlayGame(o, 0);
    ASSERT_FALSE(played.empty());
    // The record is removed so WriteGameLog must create it anew.
    fs::remove(dir / "0.json");
    {
        std::ofstream(dir / "victim") << "keep";
    }
    // A link is planted at the temporary name the writer would use, pointing at a file that must
    // stay unchanged.
    fs::create_symlink(dir / "victim", dir / "0.json.tmp");
    // With umask 022, a new file gets mode 0644, which is checked below. The old mask is restored
    // right after.
    const mode_t mask = umask(022);
    EXPECT_TRUE(WriteGameLog((dir / "0.json").c_str(), nullptr, ""));
    umask(mask);
    EXPECT_EQ("keep", ReadFile(dir / "victim"));
    EXPECT_EQ(fs::file_type::regular, fs::symlink_status(dir / "0.json").type());
    const std::string written = ReadFile(dir / "0.json");  // the same deals, under other names
    EXPECT_EQ(played.substr(played.find("\"log\"")), written.substr(written.find("\"log\"")));
    EXPECT_EQ(fs::perms(0644), fs::status(dir / "0.json").permissions() & fs::perms::mask);

    // A directory stands where the record should go, so it cannot take its place. The write fails,
    // and only the four entries already there may remain.
    fs::create_directory(dir / "1.json");
    EXPECT_FALSE(WriteGameLog((dir / "1.json").c_str(), nullptr, ""));
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"0.json", "0.json.tmp", "1.json", "victim"}), left);
}

TEST_F(GameLogTest, ADealAllocatesNothingOnceItHasStarted) {
    SimOptions o = GameOptions(PlayerKind::Random, PlayerKind::Base, 7);  // no record written
    for (int game = 0; game < 4; ++game) {
        AnnounceGameStart();
        // The count is reset and armed for each game. CountAllocation's own gate on
        // GameLogDealCount leaves the set-up before the first deal uncounted.
        dealAllocations = 0;
        countingArmed = true;
        const GameResult r = RunGame(o, game);
        countingArmed = false;
        ASSERT_TRUE(r.finished);
        // A logged deal proves the gate opened, so a zero count is meaningful.
        EXPECT_GT(GameLogDealCount(), 0);
        EXPECT_EQ(dealAllocations.load(), 0) << "game " << game;
    }
}

// --- The letters of the calls, from hand-made deals ---------------------

class GameLogCallsTest : public RulesTest {
protected:
    // Each case calls SetUp again for a fresh deal: dealer 0, first indicator 2, and seat 0
    // holding a different hand from the others.
    void SetUp() override {
        RulesTest::SetUp();
        AttachGameLog();
        tableState.firstDealer = 0;
        tableState.dealer = 0;
        Wanpai[4].tile = 2;
        for (int s = 0; s < 4; ++s) Hand(s == 0 ? "1112345678999m5z" : "1112345678999p", s);
        AnnounceGameStart();
        AnnounceDealStart();
    }

    // The deal closed and written; the entries of a player's takes (list 0)
    // or discards (list 1).
    std::vector<std::string> Entries(int player, int list) {
        // The deal is closed as drawn and written, and log[0][5 + 3 * player + list] is read.
        // Player 1's takes sit at index 8 and its discards at index 9.
        AnnounceDrawnDeal(static_cast<DrawKind>(1));
        const char* names[4] = {"a", "b", "c", "d"};
        const std::optional<Json> record = ParseJson(GameLogJson(names));
        EXPECT_TRUE(record);
        std::vector<std::string> out;
        if (!record) return out;
        for (const Json& e : (*record->Get("log"))[0][static_cast<size_t>(5 + 3 * player + list)].items)
            out.push_back(e.type == Json::kString ? e.text : std::to_string(e.number));
        return out;
    }
};

TEST_F(GameLogCallsTest, ThePonAndKanLetterStandsWhereTheDiscarderSits) {
    struct Case {
        int caller, from, kind;
        std::vector<std::string> takes, discards;
    };
    const int32_t own[3] = {69, 5, 5};  // a red five goes in first
    for (const Case& c : {
             Case{1, 0, 2, {"p155115"}, {}},                  // from the left: first
             Case{2, 0, 2, {"51p1515"}, {}},                  // from across: second
             Case{3, 0, 2, {"5115p15"}, {}},                  // from the right: last
             Case{1, 0, 3, {"m15511515"}, {"0"}},             // an open kan leaves a 0 among the discards
             Case{2, 0, 3, {"51m151515"}, {"0"}},
             Case{3, 0, 3, {"511515m15"}, {"0"}},
             Case{0, 3, 2, {"45", "p155115"}, {}},             // the dealer's fourteenth tile is its first draw
         }) {
        SCOPED_TRACE(c.takes.back());
        // SetUp runs again so that each case starts from the same fresh deal.
        SetUp();
        AnnounceCall(c.caller, c.from, static_cast<Claim>(c.kind), 5, own);
        EXPECT_EQ(Entries(c.caller, 0), c.takes);
        EXPECT_EQ(Entries(c.caller, 1), c.discards);
    }
}

TEST_F(GameLogCallsTest, ChiKansRiichiAndTheDrawnTile) {
    tableState.firstDealer = 3;  // the record starts from seat 3: seat 0 is player 1
    tableState.dealer = 3;
    AnnounceGameStart();
    AnnounceDealStart();
    const int32_t chi[3] = {4, 69, 0};
    AnnounceCall(0, 3, Claim::Chi, 3, chi);
    AnnounceDiscard(0, 12, false);
    const int32_t pon[3] = {31, 31, 0};
    AnnounceCall(0, 2, Claim::Pon, 31, pon);  // from across
    AnnounceDiscard(0, 0, false);
    // Slot 14 is set before a draw is announced. The value 43 stays for the draws after the added
    // kan and after the concealed kan.
    tehai[0].tile[14] = 43;
    AnnounceDraw(0, false);
    AnnounceAddedKan(0, 31);
    AnnounceDraw(0, false);
    AnnounceConcealedKan(0, 5, 1);
    AnnounceDraw(0, false);
    AnnounceDiscard(0, 14, true);  // the replacement tile itself, as riichi
    tehai[0].tile[14] = 9;
    AnnounceDraw(0, false);
    AnnounceDiscard(0, 3, false);  // a tile of the hand
    EXPECT_EQ(Entries(1, 0), (std::vector<std::string>{"c131451", "41p4141", "47", "47", "47", "19"}));
    EXPECT_EQ(Entries(1, 1), (std::vector<std::string>{"19", "11", "41k414141", "151515a51", "r60", "12"}));
}

// How a deal ends, as the common viewers read it: an exhaustive draw that
// pays nothing under its own name, no replacement draw for a kan that was
// robbed, the nine-terminals declarer as the one seat that drew and never
// discarded, and a game they cannot name shown as East-South.
TEST_F(GameLogCallsTest, DealEndsAreWrittenAsTheViewersExpect) {
    auto record = [] {
        const char* names[4] = {"a", "b", "c", "d"};
        std::optional<Json> r = ParseJson(GameLogJson(names));
        EXPECT_TRUE(r);
        return r;
    };
    auto texts = [](const Json& list) {
        std::vector<std::string> out;
        for (const Json& e : list.items) out.push_back(e.type == Json::kString ? e.text : std::to_string(e.number));
        return out;
    };
    const struct {
        int tenpai;  // bit per seat
        std::vector<std::string> result;
    } draws[] = {{0b0000, {"全員不聴"}}, {0b1111, {"全員聴牌"}}, {0b0101, {"流局", "[1500,-1500,1500,-1500]"}}};
    for (const auto& c : draws) {
        SCOPED_TRACE(c.tenpai);
        SetUp();
        // The deal is announced as drawn first; the tenpai flags and payments are set before its
        // end is announced.
        AnnounceDrawnDeal(static_cast<DrawKind>(0));
        paymentTable = PaymentTable{};
        for (int seat = 0; seat < 4; ++seat) {
            seatState[seat].isTenpai = (c.tenpai >> seat) & 1;
            if (!seatState[seat].isTenpai && c.tenpai != 0) paymentTable.pay[seat][(seat + 1) % 4] = 1500;
        }
        AnnounceDealEnd(true);
        const std::optional<Json> r = record();
        ASSERT_TRUE(r);
        const Json& result = (*r->Get("log"))[0][16];
        std::vector<std::string> got{result[0].text};
        if (result.size() > 1) {
            std::string deltas = "[";
            for (size_t s = 0; s < 4; ++s) deltas += (s ? "," : "") + std::to_string(static_cast<int>(result[1][s].number));
            got.push_back(deltas + "]");
        }
        EXPECT_EQ(got, c.result);
    }

    // Seat 1's added kan robbed by seat 2: its replacement tile is not shown drawn.
    SetUp();
    const int32_t pon[3] = {5, 5, 0};
    AnnounceCall(1, 0, Claim::Pon, 5, pon);
    AnnounceDiscard(1, 0, false);
    tehai[1].tile[14] = 5;
    AnnounceDraw(1, false);
    AnnounceAddedKan(1, 5);
    tehai[1].tile[14] = 9;
    AnnounceDraw(1, false);  // the replacement, drawn before the others may rob the kan
    // With the check mode set to chankan, the win robs the kan. Player 1's takes at index 8 must
    // then stop before the replacement tile 9, and its discards at index 9 must end with the added
    // kan.
    claimState.checkMode = WinKind::Chankan;
    winResult = WinResult{};
    winResult.winner = 2;
    winResult.payer = 1;
    AnnounceWin();
    std::optional<Json> r = record();
    ASSERT_TRUE(r);
    EXPECT_EQ(texts((*r->Get("log"))[0][8]), (std::vector<std::string>{"p151515", "15"}));
    EXPECT_EQ(texts((*r->Get("log"))[0][9]), (std::vector<std::string>{"21", "k15151515"}));

    // The dealer's nine terminals on its first turn: a take and no discard.
    SetUp();
    // Drawn straight after the deal start: the dealer's only take is its first draw, and it has no
    // discard.
    AnnounceDrawnDeal(static_cast<DrawKind>(1));
    r = record();
    ASSERT_TRUE(r);
    EXPECT_EQ(texts((*r->Get("log"))[0][16]), std::vector<std::string>{"九種九牌"});
    EXPECT_EQ((*r->Get("log"))[0][5].size(), 1u);
    EXPECT_EQ((*r->Get("log"))[0][6].size(), 0u);

    const struct {
        int32_t lastRound;
        const char* disp;
        const char* title;
    } lengths[] = {{0, "東喰赤", "雀荘「青嵐亭」"}, {1, "南喰赤", "雀荘「青嵐亭」"}, {3, "南喰赤", "雀荘「青嵐亭」 一荘戦"}};
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.lastRound);
        // Only the base set-up runs here, so the options can be set before the game start is
        // announced. The rule display and title are read from that announcement.
        RulesTest::SetUp();
        optionRecord.LastRound = c.lastRound;
        optionRecord.Kuitan = 1;
        optionRecord.RedManCount = 1;
        AnnounceGameStart();
        AnnounceDealStart();
        AnnounceDrawnDeal(static_cast<DrawKind>(1));
        r = record();
        ASSERT_TRUE(r);
        EXPECT_EQ((*r->Get("rule")->Get("disp")).text, c.disp);
        EXPECT_EQ((*r->Get("title"))[0].text, c.title);
    }
}

// A riichi tsumo judged on the deal's context: ura indicators, the named
// sets of 役牌 and the dora split as the viewers show them.
TEST_F(GameLogCallsTest, AWinNamesItsYakuAsTheViewersDo) {
    struct Case {
        const char* hand;  // the winning tile last
        int32_t dora, ura, uraShown;
        std::vector<std::string> result;
    };
    for (const Case& c : {
             Case{"12m406p789s555z11z3m", 2, 43, 47,
                  {"倍満8000点∀", "立直(1飜)", "門前清自摸和(1飜)", "役牌 白(1飜)", "ドラ(1飜)", "赤ドラ(1飜)", "裏ドラ(3飜)"}},
             Case{"234m56p55566677z7p", 21, 21, 31,
                  {"跳満6000点∀", "立直(1飜)", "門前清自摸和(1飜)", "役牌 白(1飜)", "役牌 發(1飜)", "小三元(2飜)"}},
             Case{"111z234m567p11s78s9s", 35, 35, 43,
                  {"30符4飜3900点∀", "立直(1飜)", "門前清自摸和(1飜)", "自風 東(1飜)", "場風 東(1飜)"}},
         }) {
        SCOPED_TRACE(c.hand);
        SetUp();
        Hand(c.hand);
        Wanpai[4].tile = c.dora;
        Wanpai[5].tile = c.ura;
        // The existing comment notes that every wall tile is set to 1 so that no last-tile yaku
        // applies.
        for (YamaEntry& e : Yama) e.tile = 1;  // tiles left: no last-tile yaku
        seatState[0].seatWind = 0;
        seatState[0].isRiichi = 1;
        tableState.riichiSticks = 1;
        winResult = WinResult{0, 0, 1, 0, 0};
        ASSERT_TRUE(JudgeAndScore(dealContext, 0, 0, WinKind::Tsumo));
        ApplyWinSettlement(dealContext.Settlement);
        AnnounceWin();
        const char* names[4] = {};
        const std::optional<Json> record = ParseJson(GameLogJson(names));
        ASSERT_TRUE(record);
        const Json& deal = (*record->Get("log"))[0];
        // Exactly one ura indicator is written, with the case's shown value.
        EXPECT_EQ(deal[3].size(), 1u);
        EXPECT_EQ(deal[3][0].number, c.uraShown);
        const Json& win = deal[16];
        ASSERT_EQ(win[0].text, "和了");
        std::vector<std::string> texts;
        // The yaku texts start after the winner, payer and responsible seat; index 3 is the points
        // text.
        for (size_t i = 3; i < win[2].size(); ++i) texts.push_back(win[2][i].text);
        EXPECT_EQ(texts, c.result);
        // On this tsumo, the winner and the payer are both seat 0.
        EXPECT_EQ(win[2][0].number, 0);
        EXPECT_EQ(win[2][1].number, 0);
        // With no names passed, seat 0 is still written under a fixed name.
        EXPECT_EQ((*record->Get("name"))[0].text, "あなた");
    }
}

}  // namespace
