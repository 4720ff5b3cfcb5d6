// A recorded game back on the table: the order of play worked out from the
// entries, the wall laid out from it, and the table's own operations
// carrying out each action so that every picture is the one play showed.
#include "table/record_replay.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "rules/score.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/deal_context.h"
#include "table/deal_events.h"
#include "table/game_log.h"
#include "table/events.h"
#include "table/melds.h"
#include "table/players.h"
#include "table/turn.h"
#include "table/table_ops.h"
#include "table/wall.h"

namespace {

using Entry = RecordEntry;

// --- The order of play --------------------------------------------------

struct SeatRun {
    // Starts as the dealt hand; each draw is appended at the back, and discards and meld tiles are
    // removed.
    std::vector<int32_t> hand;
    std::vector<std::vector<int32_t>> pons;  // the pons' tiles, for an added kan
    // These count how many of this seat's takes and discards entries have been used; Finished
    // requires both to reach their ends.
    size_t take = 0, discard = 0;
    // The code of the tile just drawn, or 0 when none is held apart; discards, calls and kans
    // clear it, and Finished counts it as one extra tile.
    int32_t drawn = 0;
    // Calls and concealed kans add to this count, but an added kan does not, since its pon was
    // already counted; it bounds the hand at 13 - 3 * melds.
    int32_t melds = 0;
    // riichi blocks calls and a second riichi, called blocks riichi, and replacementDrawn tells
    // only whether the latest draw followed a kan.
    bool riichi = false, called = false, replacementDrawn = false;
};

// Actions here carry the record's player numbers; they become table seats
// once the whole deal holds together.
struct Run {
    // Indexed by the record's player number, not by table seat.
    SeatRun seat[4];
    std::vector<ReplayAction> actions;
    // Each ordinary draw and each kan takes one from this count, and a draw that would take it
    // below zero fails the run.
    int wall = 70;  // the dealer's fourteenth tile is its first draw
    // Counts kans across all seats; Kan refuses a fifth.
    int kans = 0;
    // The record player whose next entry is read.
    int turn = 0;
    // taking chooses takes over discards for the turn's seat; replacementNext marks the coming
    // draw as a kan's replacement, which Kan has already counted off the wall.
    bool taking = true, replacementNext = false;
    int32_t lastDiscard = 0;
    // Together with lastDiscard, this is what ReadEnding matches a ron against and where a call's
    // source is read.
    int lastDiscarder = -1;
    // Set by an added kan and cleared by any discard or concealed kan, so a chankan is read only
    // when the deal stops right after the added kan.
    int kakanSeat = -1;
    int32_t kakanTile = 0;
    // endedAfterDraw: the turn's seat drew and has no discard left. endedBeforeReplacement: the
    // takes ran out while a kan's replacement was still due.
    bool endedAfterDraw = false, endedBeforeReplacement = false;
};

// Removes one copy of the tile: by default the copy nearest the front, and with last the copy
// nearest the back, where a fresh draw sits. It returns false and leaves the hand unchanged when
// the tile is absent.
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

// Works on its own sorted copy by kind. It accepts only three consecutive kinds whose lowest is
// below 30; for example kinds 12, 13, 14 pass, while 31, 32, 33 fail.
bool IsRun(std::vector<int32_t> t) {
    std::sort(t.begin(), t.end(), [](int32_t a, int32_t b) { return Kind(a) < Kind(b); });
    return t.size() == 3 && Kind(t[0]) < 30 && Kind(t[1]) == Kind(t[0]) + 1 && Kind(t[2]) == Kind(t[0]) + 2;
}

// True when every tile's kind equals the first's; an empty list is true, since the loop never
// reads t[0].
bool SameKind(const std::vector<int32_t>& t) {
    for (int32_t x : t)
        if (Kind(x) != Kind(t[0])) return false;
    return true;
}

// The record does not say which of a seat's identical discards a call
// took: a call that turns out wrong later is undone and the discard passed.
class Orderer {
public:
    // Holds a reference only, so the deal must outlive the Orderer.
    explicit Orderer(const RecordDeal& d) : d_(d) {}

    // Walks the deal's entries for p.turn, alternating between draws (takes) and discards, and
    // checks each step against the seat's hand. After a discard, each later seat whose next take
    // is a call on that tile is tried on a copy of the run, one branch at a time, and the first
    // branch that finishes is returned. If no call finishes, the discard is passed and the next
    // seat draws. It returns nullopt when no ordering works, and why() then holds the latest
    // reason.
    std::optional<Run> Go(Run p) {
        for (;;) {
            // s is a copy, but me refers into p, so every change to me lands in this run.
            const int s = p.turn;
            SeatRun& me = p.seat[s];
            if (p.taking) {
                // No draw left where one was due: the deal ended here, and if a kan was pending it
                // ended before that kan's replacement.
                if (me.take == d_.takes[s].size()) {
                    p.endedBeforeReplacement = p.replacementNext;
                    return Finished(p);
                }
                const Entry& e = d_.takes[s][me.take++];
                if (e.kind != Entry::kTile || e.tiles.empty()) return Fail("a call where a draw was due");
                // A replacement is not counted here, because Kan already took its tile from the
                // count.
                if (!p.replacementNext && --p.wall < 0) return Fail("a tile drawn past the end of the wall");
                ReplayAction a;
                a.kind = ReplayAction::kDraw;
                a.seat = static_cast<int8_t>(s);
                a.tile = e.tiles[0];
                a.replacement = p.replacementNext;
                p.actions.push_back(a);
                // Overwritten on every draw, so only the latest draw decides rinshan in
                // ReadEnding.
                me.replacementDrawn = p.replacementNext;
                p.replacementNext = false;
                me.hand.push_back(e.tiles[0]);
                me.drawn = e.tiles[0];
                // This seat's next entry comes from its discards.
                p.taking = false;
                continue;
            }
            // The seat drew and has nothing left to discard, which is how a deal ending on a draw
            // shows up.
            if (me.discard == d_.discards[s].size()) {
                p.endedAfterDraw = true;
                return Finished(p);
            }
            const Entry& e = d_.discards[s][me.discard++];
            switch (e.kind) {
            case Entry::kTile:
            case Entry::kTsumogiri:
            case Entry::kRiichi:
            case Entry::kRiichiTsumogiri: {
                // A tsumogiri throws me.drawn, so it fails right after a call or kan, where drawn
                // is 0.
                const bool tsumogiri = e.kind == Entry::kTsumogiri || e.kind == Entry::kRiichiTsumogiri;
                if (tsumogiri && !me.drawn) return Fail("a drawn tile thrown with none drawn");
                if (!tsumogiri && e.tiles.empty()) return Fail("a discard that names no tile");
                const int32_t tile = tsumogiri ? me.drawn : e.tiles[0];
                // With tsumogiri, the back copy is removed, because the drawn tile was appended at
                // the back.
                if (!Take(me.hand, tile, tsumogiri)) return Fail("a discard that was not in the hand");
                if (e.IsRiichi()) {
                    if (me.riichi || me.called) return Fail("riichi by a seat in riichi or with an open hand");
                    me.riichi = true;
                }
                ReplayAction a;
                a.kind = ReplayAction::kDiscard;
                a.seat = static_cast<int8_t>(s);
                a.tile = tile;
                a.tsumogiri = tsumogiri;
                a.riichi = e.IsRiichi();
                p.actions.push_back(a);
                me.drawn = 0;
                // Any discard ends the chance of a chankan on an earlier added kan.
                p.kakanSeat = -1;
                p.lastDiscard = tile;
                p.lastDiscarder = s;
                // Seats are tried in order s+1, s+2, s+3, and a seat is tried only when its next
                // take is a call naming s as source and this exact tile code as the called tile.
                for (int k = 1; k <= 3; ++k) {
                    const int o = (s + k) % 4;
                    const SeatRun& other = p.seat[o];
                    if (other.take == d_.takes[o].size()) continue;
                    const Entry& c = d_.takes[o][other.take];
                    if (!c.IsCall() || c.Source(o) != s || c.Called() != tile) continue;
                    // q is a full copy, so a branch that fails partway (Call removing tiles, say)
                    // leaves p as it was for the next try.
                    Run q = p;
                    if (!Call(q, o)) continue;
                    // The recursion continues the whole deal under this call; if it fails, the
                    // next candidate seat is tried, and then the discard is passed.
                    if (std::optional<Run> done = Go(std::move(q))) return done;
                }
                // With no call, the next seat in order draws.
                p.turn = (s + 1) % 4;
                p.taking = true;
                continue;
            }
            case Entry::kConcealedKan: {
                // All four tiles must share a kind and must each be in the hand.
                if (e.tiles.size() != 4 || !SameKind(e.tiles)) return Fail("a concealed kan of mixed tiles");
                for (int32_t t : e.tiles)
                    if (!Take(me.hand, t)) return Fail("a concealed kan's tile that was not in the hand");
                ReplayAction a;
                a.kind = ReplayAction::kConcealedKan;
                a.seat = static_cast<int8_t>(s);
                a.tile = e.tiles[0];
                p.actions.push_back(a);
                // The fifth-meld check runs before Kan, which then schedules the replacement draw
                // for the same seat.
                if (++me.melds > 4) return Fail("a fifth meld");
                if (!Kan(p, me)) return Fail("a fifth kan");
                p.kakanSeat = -1;
                continue;
            }
            case Entry::kAddedKan: {
                if (e.tiles.size() != 4) return Fail("an added kan of the wrong size");
                // The added tile sits at letterAt among the four; the other three must equal a
                // stored pon element by element, in the same order.
                const int32_t added = e.Called();
                std::vector<int32_t> pon = e.tiles;
                pon.erase(pon.begin() + e.letterAt);
                auto it = std::find(me.pons.begin(), me.pons.end(), pon);
                if (it == me.pons.end()) return Fail("an added kan without its pon");
                if (!Take(me.hand, added)) return Fail("an added kan's tile that was not in the hand");
                // The pon is dropped so it cannot be extended a second time.
                me.pons.erase(it);
                ReplayAction a;
                a.kind = ReplayAction::kAddedKan;
                a.seat = static_cast<int8_t>(s);
                a.tile = added;
                p.actions.push_back(a);
                if (!Kan(p, me)) return Fail("a fifth kan");
                // Remembered so that a ron before the replacement draw reads as a chankan on this
                // tile.
                p.kakanSeat = s;
                p.kakanTile = added;
                continue;
            }
            // Calls and after-kan markers are valid only where Call consumes them, so reaching one
            // here fails.
            default: return Fail("an entry that does not belong among the discards");
            }
        }
    }

    // The reason from the most recent Fail, which may come from any branch tried.
    const std::string& why() const { return why_; }

private:
    // Each failure overwrites the last, so after backtracking the reason left is the one from the
    // last branch to fail.
    std::optional<Run> Fail(const char* why) {
        why_ = why;
        return std::nullopt;
    }

    // Every seat must have used all its entries and hold 13 - 3 * melds tiles, plus one if a drawn
    // tile is held; for example two melds and a drawn tile give 13 - 6 + 1 = 8.
    std::optional<Run> Finished(const Run& p) {
        for (int s = 0; s < 4; ++s) {
            const SeatRun& seat = p.seat[s];
            if (seat.take != d_.takes[s].size() || seat.discard != d_.discards[s].size())
                return Fail("entries left over after the deal ended");
            const size_t expected = static_cast<size_t>(13 - 3 * seat.melds) + (seat.drawn ? 1 : 0);
            if (seat.hand.size() != expected) return Fail("a hand of the wrong size at the end");
        }
        return p;
    }

    // Clears the drawn tile, counts the kan, takes one tile off the wall count, and makes the same
    // seat's next entry a replacement draw. It returns false on a fifth kan.
    static bool Kan(Run& p, SeatRun& me) {
        me.drawn = 0;
        if (++p.kans > 4) return false;
        --p.wall;
        p.replacementNext = true;
        p.taking = true;
        return true;
    }

    // Consumes the caller's next take and removes every tile but the called one (at letterAt) from
    // its hand. The meld's kind is checked, and the turn passes to the caller without a draw.
    // "Fail(...), false" records the reason and then yields false.
    bool Call(Run& p, int o) {
        SeatRun& c = p.seat[o];
        const Entry& e = d_.takes[o][c.take++];
        if (c.riichi) return Fail("a call by a seat in riichi"), false;
        if (c.melds >= 4) return Fail("a fifth meld"), false;
        ReplayAction a;
        a.kind = ReplayAction::kCall;
        a.seat = static_cast<int8_t>(o);
        a.from = static_cast<int8_t>(p.lastDiscarder);
        a.tile = e.Called();
        // Anything that is neither chi nor pon is taken as an open kan.
        a.claim = e.kind == Entry::kChi ? Claim::Chi : e.kind == Entry::kPon ? Claim::Pon : Claim::OpenKan;
        int n = 0;
        for (size_t i = 0; i < e.tiles.size(); ++i) {
            if (static_cast<int>(i) == e.letterAt) continue;
            if (!Take(c.hand, e.tiles[i])) return Fail("a call's tile that was not in the hand"), false;
            // At most three own tiles are kept: two for a chi or pon, three for an open kan.
            if (n < 3) a.own[n++] = e.tiles[i];
        }
        // Checked after the tiles are removed; on failure the caller discards this copy of the
        // run, so the partial removal goes with it.
        if (e.kind == Entry::kChi && !IsRun(e.tiles)) return Fail("a chi that is not a run"), false;
        if (e.kind != Entry::kChi && !SameKind(e.tiles)) return Fail("a pon or kan of mixed tiles"), false;
        // The stored pon keeps the entry's full tile order, which an added kan must later match.
        if (e.kind == Entry::kPon) c.pons.push_back(e.tiles);
        ++c.melds;
        p.actions.push_back(a);
        c.called = true;
        c.drawn = 0;
        // The caller discards next, with no draw first.
        p.turn = o;
        p.taking = false;
        if (e.kind == Entry::kOpenKan) {
            // An open kan must be followed by an after-kan marker in the caller's discards, which
            // is used up here before the replacement is scheduled.
            if (c.discard == d_.discards[o].size() || d_.discards[o][c.discard].kind != Entry::kAfterKan)
                return Fail("an open kan without its 0"), false;
            ++c.discard;
            if (!Kan(p, c)) return Fail("a fifth kan"), false;
        }
        return true;
    }

    // Refers to the deal passed in; it is never copied.
    const RecordDeal& d_;
    std::string why_;
};

// --- The wall -----------------------------------------------------------

constexpr int32_t kKinds[34] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18,
                                19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 33, 35, 37, 39, 41, 43};

// A small generator of its own: filling the unseen places must not move
// the game's random.
uint32_t NextFill(uint32_t& x) {
    // Shift-xor steps with x as both state and output; each call advances x in place.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// Writes the reason only when why is non-null and returns false, so callers can return it
// directly.
bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// The wall the deal was played on: the dealt hands in dealing order, every
// draw, the replacement tiles and indicators in the dead wall; the places
// the record never shows hold the tiles it never shows.
bool LayWall(ReplayDeal& d, const int32_t playerOf[4], const int32_t reds[3], std::string* why) {
    // Writes straight into d.wall; known marks the places the record fixes, and the rest are
    // filled at the end.
    int32_t* wall = d.wall;
    bool known[136] = {};
    // Out-of-range places are refused with false; the deal, dead-wall and indicator calls ignore
    // the result, while draws fail on it.
    auto put = [&](int32_t at, int32_t tile) {
        if (at < 0 || at >= 136) return false;
        wall[at] = tile;
        known[at] = true;
        return true;
    };
    const std::vector<ReplayAction>& acts = d.actions;
    // The dealer's first draw is dealt as the dealer's second tile at step 12, so it must open the
    // actions.
    if (acts.empty() || acts[0].kind != ReplayAction::kDraw || acts[0].seat != d.dealer)
        return Fail(why, "the dealer does not draw first");
    size_t cursor[4] = {};
    // Places 0 to 13 stay free for the dead wall: replacements go to 0 to 3, and indicators to 4
    // to 13.
    int32_t at = 14;
    for (int32_t step = 0; step < 16; ++step) {
        // Steps 0 to 11 give four tiles to each seat in turn from the dealer, step 12 gives the
        // dealer two, and steps 13 to 15 give one each to the others; for dealer 2, steps 13, 14,
        // 15 go to seats 3, 0, 1.
        const int32_t seat = step < 12 ? (d.dealer + step % 4) % 4 : step == 12 ? d.dealer : (d.dealer + step - 12) % 4;
        const int32_t n = step < 12 ? 4 : step == 12 ? 2 : 1;
        for (int32_t i = 0; i < n; ++i) {
            int32_t tile;
            // This second tile of step 12 is the dealer's first draw, so it comes from the
            // actions, not from the dealt hand.
            if (step == 12 && i == 1) tile = acts[0].tile;
            else if (cursor[seat] < d.record.haipai[playerOf[seat]].size()) tile = d.record.haipai[playerOf[seat]][cursor[seat]++];
            else return Fail(why, "a dealt hand too short");
            put(at++, tile);
        }
    }
    int32_t kans = 0;
    // Actions from index 1 on: each ordinary draw takes the next live place, and each kan puts its
    // replacement at dead-wall place kans and uses up one live place.
    for (size_t i = 1; i < acts.size(); ++i) {
        const ReplayAction& a = acts[i];
        const bool kan = a.kind == ReplayAction::kConcealedKan || a.kind == ReplayAction::kAddedKan ||
                         (a.kind == ReplayAction::kCall && a.claim == Claim::OpenKan);
        if (a.kind == ReplayAction::kDraw && !a.replacement) {
            if (!put(at++, a.tile)) return Fail(why, "a tile drawn past the end of the wall");
        } else if (kan) {
            if (kans >= 4) return Fail(why, "a fifth kan");
            // The replacement is the kan seat's next draw; if that draw is not a replacement (the
            // deal stopped first), place kans stays unknown.
            for (size_t j = i + 1; j < acts.size(); ++j)
                if (acts[j].seat == a.seat && acts[j].kind == ReplayAction::kDraw) {
                    if (acts[j].replacement) put(kans, acts[j].tile);
                    break;
                }
            ++kans;
            // One live place per kan, matching the count Orderer takes off for each kan.
            if (at++ >= 136) return Fail(why, "a kan past the end of the wall");
        }
    }
    const RecordDeal& r = d.record;
    // Dora indicators go to 4, 6, 8, 10, 12 and ura to 5, 7, 9, 11, 13; the k == 0 branch gives
    // the same 4 as the formula, and any past five are ignored.
    for (size_t k = 0; k < r.dora.size() && k < 5; ++k) put(k == 0 ? 4 : static_cast<int32_t>(4 + 2 * k), r.dora[k]);
    for (size_t k = 0; k < r.ura.size() && k < 5; ++k) put(static_cast<int32_t>(5 + 2 * k), r.ura[k]);

    // What the set holds, less what the record shows; a suit whose red
    // fives the rule does not say holds the ones shown.
    if (TooManyOfAKind(r, reds)) return Fail(why, "more copies of a tile than the set holds");
    // Indexed by tile code below 128; each listed kind starts with four copies, and a red five's
    // code is its plain code plus 64.
    int32_t count[128] = {};
    for (int32_t k : kKinds) count[k] = 4;
    // For the fives at codes 5, 15 and 25: a negative reds entry counts the red copies among the
    // known places. For example, with one known code 79, count[15] becomes 3 and count[79] becomes
    // 1.
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t plain = 5 + 10 * i;
        int32_t n = reds[i];
        if (n < 0) {
            n = 0;
            for (int32_t at = 0; at < 136; ++at) n += known[at] && wall[at] == plain + 64;
        }
        n = std::clamp(n, 0, 4);
        count[plain] -= n;
        count[plain + 64] += n;
    }
    // Each known tile uses up one copy, and a code outside 1 to 127 or past its copies fails.
    for (int32_t i = 0; i < 136; ++i) {
        if (!known[i]) continue;
        const int32_t t = wall[i];
        if (t <= 0 || t >= 128 || --count[t] < 0) return Fail(why, "more copies of a tile than the set holds");
    }
    // The unseen tiles, in code order; there are never more than 136.
    int32_t rest[136], n = 0;
    for (int32_t t = 0; t < 128; ++t)
        for (int32_t c = 0; c < count[t]; ++c) rest[n++] = t;
    // The seed depends only on kyoku and honba, so the same deal is always filled the same way.
    uint32_t x = 2463534242u + static_cast<uint32_t>(r.kyoku * 131 + r.honba);
    // A shuffle that swaps from the back, each place with a random earlier or same place.
    for (int32_t i = n - 1; i > 0; --i) std::swap(rest[i], rest[NextFill(x) % static_cast<uint32_t>(i + 1)]);
    for (int32_t i = 0, j = 0; i < 136; ++i)
        if (!known[i]) wall[i] = j < n ? rest[j++] : 0;
    return true;
}

// Returns the index of a listed name, 0 also for the two names tested first, and -1 for any other
// name.
int32_t DrawKindOf(const std::string& name) {
    static const char* const kNames[] = {"流局", "九種九牌", "四風連打", "四槓散了", "四家立直", "三家和了"};
    if (name == "全員聴牌" || name == "全員不聴") return 0;
    for (int32_t i = 0; i < 6; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

// The deal's end from its result, after the order of play is known.
bool ReadEnding(ReplayDeal& d, const Run& p, const int32_t seatOf[4], std::string* why) {
    // The result is an array whose first element is its name.
    const Json& res = d.record.result;
    if (!res.IsArray() || res.size() == 0 || !res[0].IsString()) return Fail(why, "a deal without its result");
    d.resultName = res[0].text;
    // Changes are added with +=, so several wins in one result add up per seat; each value must
    // lie within ±1,000,000.
    auto readDeltas = [&](const Json& j) {
        if (!j.IsArray() || j.size() != 4) return false;
        for (int32_t i = 0; i < 4; ++i) {
            if (!j[i].IsNumber() || j[i].number < -1000000 || j[i].number > 1000000) return false;
            d.deltas[seatOf[i]] += static_cast<int32_t>(j[i].number);
        }
        return true;
    };
    // After the name come pairs of (changes, info); i + 1 < size keeps any unpaired tail unread.
    if (d.resultName == "和了") {
        for (size_t i = 1; i + 1 < res.size(); i += 2) {
            if (!readDeltas(res[i])) return Fail(why, "a win's score changes unreadable");
            const Json& info = res[i + 1];
            if (!info.IsArray() || info.size() < 3) return Fail(why, "a win without its winner");
            // info holds winner, payer and responsible as record player numbers from 0 to 3.
            for (int k = 0; k < 3; ++k)
                if (!info[k].IsNumber() || info[k].number < 0 || info[k].number > 3) return Fail(why, "a win's seats out of range");
            const int w = static_cast<int>(info[0].number), from = static_cast<int>(info[1].number);
            ReplayWin win;
            win.winner = static_cast<int8_t>(seatOf[w]);
            win.payer = static_cast<int8_t>(seatOf[from]);
            win.responsible = static_cast<int8_t>(seatOf[static_cast<int>(info[2].number)]);
            // Winner equals payer means a tsumo, which must end on the winner's own draw; it is a
            // rinshan when that draw was a replacement.
            if (from == w) {
                if (!p.endedAfterDraw || p.turn != w) return Fail(why, "a tsumo that does not end on the winner's draw");
                win.kind = p.seat[w].replacementDrawn ? WinKind::Rinshan : WinKind::Tsumo;
            } else if (p.endedBeforeReplacement && p.kakanSeat == from && p.turn == from) {
                win.kind = WinKind::Chankan;
                win.tile = p.kakanTile;
            } else {
                // Anything else is a ron, which requires that the deal stopped on the payer's
                // discard.
                if (p.endedAfterDraw || p.endedBeforeReplacement || p.lastDiscarder != from)
                    return Fail(why, "a ron that does not end on the payer's discard");
                win.kind = WinKind::Ron;
                win.tile = p.lastDiscard;
            }
            // The points text is optional; when it is missing or unreadable, win.points keeps its
            // default.
            if (info.size() > 3 && info[3].IsString()) ReadRecordPoints(info[3].text, win);
            d.wins.push_back(win);
        }
        if (d.wins.empty()) return Fail(why, "a win without its winner");
        return true;
    }
    // A draw's name must be known to DrawKindOf, and its changes may be absent.
    d.drawKind = DrawKindOf(d.resultName);
    if (d.drawKind < 0) return Fail(why, "a result of unknown name \"" + d.resultName + "\"");
    if (res.size() >= 2 && !readDeltas(res[1])) return Fail(why, "a draw's score changes unreadable");
    return true;
}

}  // namespace

// Only checks that some order of play fits the entries; nothing is kept. The record player kyoku %
// 4 deals.
bool CheckRecordDealPlays(const RecordDeal& r, std::string* why) {
    if (r.kyoku < 0 || r.kyoku > 15) return Fail(why, "its round out of range");
    Run start;
    for (int32_t p = 0; p < 4; ++p) start.seat[p].hand = r.haipai[p];
    start.turn = r.kyoku % 4;
    Orderer orderer(r);
    if (!orderer.Go(std::move(start))) return Fail(why, orderer.why());
    return true;
}

// Resets the game and parses it. Seats are rotated so the named player sits at 0, and each deal is
// ordered, remapped, ended and walled. Any refused deal stops the load, with its reason prefixed
// by "deal N: ".
bool LoadReplayGame(const std::string& text, ReplayGame& game, std::string* why) {
    game = ReplayGame{};
    std::optional<Json> root = ParseJson(text);
    if (!root || root->type != Json::kObject) return Fail(why, "not a JSON record");
    const Json* names = root->Get("name");
    const Json* log = root->Get("log");
    if (!log || !log->IsArray()) return Fail(why, "a record without its deals");
    // The player sits at the bottom; a record of computer seats only is
    // seen from its first dealer.
    int32_t human = 0;
    // Without four names or a matching name, record player 0 is taken as seat 0.
    if (names && names->IsArray() && names->size() == 4) {
        for (int32_t p = 0; p < 4; ++p)
            if ((*names)[p].IsString() && (*names)[p].text == kRecordPlayerName) {
                human = p;
                game.hasHuman = true;
                break;
            }
    }
    int32_t seatOf[4];
    for (int32_t p = 0; p < 4; ++p) {
        // Rotates so that the human is seat 0; with human 2, players 2, 3, 0, 1 sit at seats 0, 1,
        // 2, 3, and playerOf is the reverse map.
        seatOf[p] = (p - human + 4) % 4;
        game.playerOf[seatOf[p]] = p;
        if (names && names->IsArray() && p < static_cast<int32_t>(names->size()) && (*names)[p].IsString())
            game.names[seatOf[p]] = (*names)[p].text;
    }
    ReadRecordRedFives(*root, game.reds);
    if (log->size() == 0) return Fail(why, "a record without deals");
    // Only a number above the deal count and below 1e9 is kept; otherwise it becomes the count
    // plus one, so with eight deals a cut of 5 gives 9. Without the key, the default from
    // ReplayGame{} stays.
    if (const Json* cut = root->Get("cut"))
        game.cutPlayed = cut->IsNumber() && cut->number > static_cast<double>(log->size()) && cut->number < 1e9
                             ? static_cast<int32_t>(cut->number)
                             : static_cast<int32_t>(log->size()) + 1;
    game.deals.reserve(log->size());
    for (size_t i = 0; i < log->size(); ++i) {
        ReplayDeal d;
        std::string reason;
        // Deals are named from 1 in reasons.
        auto refuse = [&](const std::string& r) { return Fail(why, "deal " + std::to_string(i + 1) + ": " + r); };
        if (!ReadRecordDeal((*log)[i], d.record, &reason)) return refuse(reason);
        const RecordDeal& r = d.record;
        for (int32_t p = 0; p < 4; ++p) {
            if (r.scores[p] < -10000000 || r.scores[p] > 10000000) return refuse("a score out of range");
            d.startScores[seatOf[p]] = r.scores[p];
        }
        if (r.dora.empty()) return refuse("no dora indicator");
        // kyoku 5 gives round 1 and deal number 2.
        d.round = r.kyoku / 4;
        d.dealNumber = r.kyoku % 4 + 1;
        d.dealer = seatOf[r.kyoku % 4];
        Run start;
        for (int32_t p = 0; p < 4; ++p) start.seat[p].hand = r.haipai[p];
        start.turn = r.kyoku % 4;
        Orderer orderer(r);
        std::optional<Run> run = orderer.Go(std::move(start));
        if (!run) return refuse(orderer.why());
        // These actions still carry record player numbers until the loop below maps them.
        d.actions = std::move(run->actions);
        for (ReplayAction& a : d.actions) {
            a.seat = static_cast<int8_t>(seatOf[a.seat]);
            // A negative from (no source) is left unmapped.
            if (a.from >= 0) a.from = static_cast<int8_t>(seatOf[a.from]);
        }
        // ReadEnding gets the run in record numbering and maps seats itself through seatOf.
        if (!ReadEnding(d, *run, seatOf, &reason)) return refuse(reason);
        // Runs after the mapping, since LayWall compares seats with d.dealer and reaches dealt
        // hands through playerOf.
        if (!LayWall(d, game.playerOf, game.reds, &reason)) return refuse(reason);
        // The longest action list across deals, plus 4.
        game.mostSteps = std::max(game.mostSteps, d.actions.size() + 4);
        game.deals.push_back(std::move(d));
    }
    return true;
}

// --- The pictures -------------------------------------------------------

namespace {

// Copies the table's globals into the picture and resets the markers to their neutral values;
// callers then set action, winShown and the rest.
void Capture(TableSnapshot& s) {
    std::memcpy(s.seatState, seatState, sizeof seatState);
    std::memcpy(s.tehai, tehai, sizeof tehai);
    std::memcpy(s.kawa, kawa, sizeof kawa);
    std::memcpy(s.fuuroView, fuuroView, sizeof fuuroView);
    std::memcpy(s.mentsuList, mentsuList, sizeof mentsuList);
    std::memcpy(s.kanCount, kanCount, sizeof kanCount);
    std::memcpy(s.Yama, Yama, sizeof Yama);
    std::memcpy(s.Wanpai, Wanpai, sizeof Wanpai);
    s.tableState = tableState;
    s.winResult = winResult;
    s.drawResult = drawResult;
    s.paymentTable = paymentTable;
    std::memcpy(s.paoFlag, paoFlag, sizeof paoFlag);
    s.lastDiscardMark = lastDiscardMark;
    std::memcpy(s.portraitShift, flowState.portraitShift, sizeof s.portraitShift);
    // -1 marks the starting picture, before any action after the dealer's first draw.
    s.action = -1;
    s.winShown = -1;
    s.paymentsShown = 0;
    s.drawShown = 0;
}

// The hand slot holding the tile: the exact code, else its kind; a drawn
// tile thrown is the last of them.
int32_t SlotOf(int32_t seat, int32_t tile, bool last) {
    // The first pass matches the exact code and the second only the kind; empty slots (0) are
    // skipped. With last the scan continues to the highest matching slot, and kNone means no
    // match.
    int32_t found = kNone;
    for (int pass = 0; pass < 2 && found == kNone; ++pass)
        for (int32_t i = 0; i < 15; ++i) {
            const int32_t t = tehai[seat].tile[i];
            if (t == 0 || (pass == 0 ? t != tile : Kind(t) != Kind(tile))) continue;
            found = i;
            if (!last) break;
        }
    return found;
}

void CountHand(int32_t seat) {
    // The count is the highest used slot plus one, so gaps below it still count.
    const int32_t last = LastTileSlot(seat);
    tehai[seat].count = last == kNone ? 0 : last + 1;
}

void OpenHand(int32_t seat) {
    // Every one of the 15 slots is turned face up and laid down.
    for (int32_t i = 0; i < 15; ++i) {
        tehai[seat].faceUp[i] = 1;
        tehai[seat].laidDown[i] = 1;
    }
}

// The deal's changes as payments: who lost pays who gained, the rest of a
// gain is the deposits.
void PaymentsOf(const int32_t deltas[4]) {
    // Each loser, in seat order, pays gainers in seat order up to their gains; what a gainer still
    // lacks becomes bonus. For example {-1000, 2000, 0, 0} gives pay[0][1] = 1000 and bonus[1] =
    // 1000, and loss beyond all gains is dropped.
    paymentTable = PaymentTable{};
    int32_t owe[4], due[4];
    for (int32_t s = 0; s < 4; ++s) {
        owe[s] = deltas[s] < 0 ? -deltas[s] : 0;
        due[s] = deltas[s] > 0 ? deltas[s] : 0;
    }
    for (int32_t a = 0; a < 4; ++a)
        for (int32_t b = 0; b < 4 && owe[a] > 0; ++b) {
            const int32_t n = std::min(owe[a], due[b]);
            paymentTable.pay[a][b] += n;
            owe[a] -= n;
            due[b] -= n;
        }
    for (int32_t s = 0; s < 4; ++s) paymentTable.bonus[s] = due[s];
}

// Member initializers save the scene, flow, events and turn lists before the constructor mutes
// deal events and clears table events; the destructor unmutes and puts back the events, scene and
// flow, so early returns are covered.
struct Quiet {
    uint32_t scene = sceneNumber;
    FlowState flow = flowState;
    TableEvents events = tableEvents;
    TurnLists lists = turnLists;
    Quiet() {
        MuteDealEvents(true);
        tableEvents = TableEvents{};
    }
    ~Quiet() {
        MuteDealEvents(false);
        tableEvents = events;
        flow_records::sceneNumber = scene;
        flow_records::flowState = flow;
    }
};

}  // namespace

// Lays the deal's start and carries out each action with the table's operations, capturing a
// picture after each one. Then come a picture per win, one for a draw, and a final one with
// payments. It returns false for a deal out of range or an action the table cannot carry out, and
// out then keeps the pictures made so far.
bool BuildDealSnapshots(const ReplayGame& game, size_t deal, std::vector<TableSnapshot>& out) {
    out.clear();
    if (deal >= game.deals.size()) return false;
    const ReplayDeal& d = game.deals[deal];
    Quiet quiet;
    ResetTableState();
    // The pictures start with no portrait shifted.
    for (int32_t& shift : flowState.portraitShift) shift = 0;
    TableState& t = tableState;
    t.dealer = d.dealer;
    // The seat of record player 0, from the same rotation LoadReplayGame used.
    t.firstDealer = (4 - game.playerOf[0]) % 4;
    t.roundIndex = d.round;
    t.dealNumber = d.dealNumber;
    t.repeatCounter = d.record.honba;
    t.riichiSticks = d.record.sticks;
    for (int32_t s = 0; s < 4; ++s) {
        seatState[s].score = d.startScores[s];
        seatState[s].seatWind = (s - d.dealer + 4) % 4;
        // The existing note covers why; RestoreSnapshot puts each seat's character back from the
        // game.
        seatState[s].opponentIndex = kNone;  // no character speaks while the table is laid
    }
    // The wall from LayWall, dealt in the same 16 steps it was laid in, so each hand comes out as
    // recorded.
    StackWall(d.wall);
    StartDealRecords();
    for (int32_t step = 0; step < 16; ++step) DealStep(step);
    SortTehai();
    for (int32_t s = 0; s < 4; ++s) CountHand(s);
    out.emplace_back();
    Capture(out.back());

    const std::vector<ReplayAction>& acts = d.actions;
    // Starts at 1: the dealer's first draw was dealt at step 12.
    for (size_t i = 1; i < acts.size(); ++i) {
        const ReplayAction& a = acts[i];
        const int32_t s = a.seat;
        switch (a.kind) {
        case ReplayAction::kDraw:
            // A replacement is drawn in the kan case, right after the kan is laid.
            if (a.replacement) continue;  // the kan drew it
            PackTehai();
            SortTehai();
            // The seat's own draw clears its pass furiten.
            seatState[s].passFuriten = 0;
            if (!DrawYamaPai(s, 1)) return false;
            SetDrawnTileApart(s);
            t.rinshanSource = ReplacementSource::None;
            break;
        case ReplayAction::kDiscard: {
            // For a tsumogiri the last matching slot is taken, which is the one SetDrawnTileApart
            // left the drawn tile in.
            const int32_t slot = SlotOf(s, a.tile, a.tsumogiri);
            if (slot == kNone) return false;
            SeatState& seat = seatState[s];
            // Read before DiscardPai, so a riichi on the seat's first discard counts as double.
            const bool first = !seat.hasDiscarded;
            DiscardPai(s, slot, a.riichi);
            if (a.riichi) {
                seat.isDoubleRiichi = first;
                seat.isRiichi = 1;
                seat.isIppatsu = 1;
                // The stick and its 1000 are taken here, outside the record's changes applied at
                // the end.
                ++t.riichiSticks;
                seat.score -= 1000;
            } else {
                // A plain discard clears only this seat's ippatsu.
                seat.isIppatsu = 0;
            }
            break;
        }
        case ReplayAction::kCall:
            if (a.from < 0) return false;
            // Only the first two own tiles are handed over, and the table's last discard is set to
            // the called tile before the call is made.
            turnLists.chiChosen[0] = a.own[0];
            turnLists.chiChosen[1] = a.own[1];
            t.lastDiscard = a.tile;
            ExecuteCall(s, a.from, a.claim);
            break;
        case ReplayAction::kConcealedKan:
        case ReplayAction::kAddedKan:
            if (a.kind == ReplayAction::kConcealedKan) LayConcealedKan(s, a.tile);
            else LayAddedKan(s, a.tile);
            // The replacement comes from the dead wall, and SkipYamaPai passes the live place
            // LayWall used up for the kan.
            if (!DrawRinshanPai(s)) return false;
            SkipYamaPai();
            t.rinshanSource = ReplacementSource::OwnKan;
            break;
        }
        // Every picture records the actor as the turn's seat, with hand counts made afresh.
        t.turnSeat = s;
        for (int32_t seat = 0; seat < 4; ++seat) CountHand(seat);
        out.emplace_back();
        Capture(out.back());
        // The picture's index into d.actions.
        out.back().action = static_cast<int32_t>(i);
    }

    // The end: each win's window, or the drawn deal's hands; then the changes.
    const int32_t last = out.back().action;
    for (size_t w = 0; w < d.wins.size(); ++w) {
        const ReplayWin& win = d.wins[w];
        winResult = WinResult{};
        winResult.winner = win.winner;
        // A ron or chankan shows its payer; a tsumo shows the responsible seat.
        winResult.payer = win.kind == WinKind::Ron || win.kind == WinKind::Chankan ? win.payer : win.responsible;
        winResult.isTsumo = win.kind == WinKind::Tsumo || win.kind == WinKind::Rinshan;
        winResult.dealerWon = win.winner == d.dealer;
        OpenHand(win.winner);
        // For a riichi winner, place 5 is always shown, and each of 7, 9, 11, 13 only when
        // Wanpai[k - 5] is taken; for example place 7 depends on place 2.
        if (seatState[win.winner].isRiichi)
            for (int32_t k = 5; k < 14; k += 2)
                if (k == 5 || Wanpai[k - 5].taken) Wanpai[k].shown = 1;
        out.emplace_back();
        Capture(out.back());
        out.back().action = last;
        out.back().winShown = static_cast<int32_t>(w);
    }
    if (d.drawKind >= 0) {
        // The declarer is the seat whose turn it was when the deal stopped.
        drawResult = DrawResult{};
        drawResult.drawKind = d.drawKind;
        drawResult.declarer = t.turnSeat;
        for (int32_t s = 0; s < 4; ++s) {
            // Kind 0 shows every hand for the first extra name DrawKindOf maps to 0, else the
            // hands that gained; kind 1 shows only the turn's seat, kind 4 shows all, and any
            // other kind shows none.
            const bool shown = d.drawKind == 0 ? (d.resultName == "全員聴牌" || d.deltas[s] > 0)
                             : d.drawKind == 1 ? s == t.turnSeat
                             : d.drawKind == 4;
            seatState[s].isTenpai = shown;
            if (shown) OpenHand(s);
        }
        out.emplace_back();
        Capture(out.back());
        out.back().action = last;
        out.back().drawShown = 1;
    }
    // Payments and scores both come from the record's changes, and a win clears the sticks.
    PaymentsOf(d.deltas);
    for (int32_t s = 0; s < 4; ++s) seatState[s].score += d.deltas[s];
    if (!d.wins.empty()) t.riichiSticks = 0;
    out.emplace_back();
    Capture(out.back());
    out.back().action = last;
    out.back().paymentsShown = 1;
    return true;
}

// Copies a picture back, then sets each seat's character from the game; with allOpen, seats 1 to 3
// are opened. For a win window, the win is judged again so the window has its details, and the
// record's points are kept when it has any.
void RestoreSnapshot(const ReplayGame& game, size_t deal, const TableSnapshot& s, bool allOpen) {
    std::memcpy(seatState, s.seatState, sizeof seatState);
    std::memcpy(tehai, s.tehai, sizeof tehai);
    std::memcpy(kawa, s.kawa, sizeof kawa);
    std::memcpy(fuuroView, s.fuuroView, sizeof fuuroView);
    std::memcpy(mentsuList, s.mentsuList, sizeof mentsuList);
    std::memcpy(kanCount, s.kanCount, sizeof kanCount);
    std::memcpy(Yama, s.Yama, sizeof Yama);
    std::memcpy(Wanpai, s.Wanpai, sizeof Wanpai);
    tableState = s.tableState;
    winResult = s.winResult;
    drawResult = s.drawResult;
    paymentTable = s.paymentTable;
    std::memcpy(paoFlag, s.paoFlag, sizeof paoFlag);
    lastDiscardMark = s.lastDiscardMark;
    std::memcpy(flowState.portraitShift, s.portraitShift, sizeof s.portraitShift);
    for (int32_t seat = 0; seat < 4; ++seat) seatState[seat].opponentIndex = game.opponentIndex[seat];
    if (allOpen)
        for (int32_t seat = 1; seat < 4; ++seat) OpenHand(seat);
    if (deal >= game.deals.size() || s.winShown < 0 || static_cast<size_t>(s.winShown) >= game.deals[deal].wins.size())
        return;
    const ReplayWin& win = game.deals[deal].wins[static_cast<size_t>(s.winShown)];
    // A responsible seat other than the winner is marked in the pao flags before judging.
    if (win.responsible != win.winner) paoFlag[win.winner][win.responsible] = 1;
    // The judge reads the table as restored, so its result matches this picture.
    ResetRulesContext(dealContext);
    JudgeAndScore(dealContext, win.winner, win.tile, win.kind);
    // The points are the record's, as the deal paid them; a record that
    // gives none shows the judge's under the rules of today.
    WinResult& r = winResult;
    if (win.points > 0) {
        r.points = win.points;
        r.shareFromChild = win.shareFromChild;
        r.shareFromDealer = win.shareFromDealer;
    } else {
        r.points = dealContext.Settlement.points;
        // Without record points, the shares are worked out from the judge's points and whether the
        // dealer won.
        const TsumoShares share = TsumoSharesOf(r.points, r.dealerWon != 0);
        r.shareFromChild = share.fromChild;
        r.shareFromDealer = share.fromDealer;
    }
}

// Reads the number before the unit and, when a '-' precedes it, the number before that.
// "1000-2000" gives shares 1000 and 2000 and points 4000; the mark after the unit with 2600 gives
// 2600 each and 7800; a bare 8000 is 8000. It returns false without a unit, with the unit at the
// start or without a positive number.
bool ReadRecordPoints(const std::string& text, ReplayWin& win) {
    const size_t unit = text.find("点");
    if (unit == std::string::npos || unit == 0) return false;
    auto digitsBefore = [&](size_t end, size_t* start) {
        size_t b = end;
        while (b > 0 && end - b < 7 && text[b - 1] >= '0' && text[b - 1] <= '9') --b;
        *start = b;
        return b < end ? std::stoi(text.substr(b, end - b)) : -1;
    };
    size_t start = 0;
    const int32_t last = digitsBefore(unit, &start);
    if (last <= 0) return false;
    int32_t first = -1;
    // A first number is read only when a '-' sits directly before the last number's digits.
    if (start > 0 && text[start - 1] == '-') first = digitsBefore(start - 1, &start);
    const bool all = text.compare(unit + std::strlen("点"), std::strlen("∀"), "∀") == 0;
    if (first > 0) {  // a non-dealer's tsumo: each non-dealer's share, then the dealer's
        win.shareFromChild = first;
        win.shareFromDealer = last;
        win.points = 2 * first + last;
    } else if (all) {  // a dealer's tsumo: each one's share
        win.shareFromChild = win.shareFromDealer = last;
        win.points = 3 * last;
    } else {
        win.points = last;
    }
    return true;
}

// Returns the seat able to act from this picture, or -1. Only plain action pictures count, and
// never one showing a discard. The seat must make the next non-replacement action, and that action
// must be neither a draw nor a call. The starting picture reads as action 0, the dealer's draw.
int32_t SnapshotTurnSeat(const ReplayGame& game, size_t deal, const TableSnapshot& s) {
    if (deal >= game.deals.size() || s.winShown >= 0 || s.paymentsShown || s.drawShown) return -1;
    const std::vector<ReplayAction>& acts = game.deals[deal].actions;
    const size_t at = static_cast<size_t>(s.action < 0 ? 0 : s.action);
    if (at >= acts.size()) return -1;
    const int32_t seat = acts[at].seat;
    if (acts[at].kind == ReplayAction::kDiscard) return -1;
    for (size_t i = at + 1; i < acts.size(); ++i) {
        if (acts[i].kind == ReplayAction::kDraw && acts[i].replacement) continue;
        // After the last action nothing follows, so the loop ends and -1 is returned.
        return acts[i].seat == seat && acts[i].kind != ReplayAction::kDraw && acts[i].kind != ReplayAction::kCall ? seat : -1;
    }
    return -1;
}

uint32_t ContinueScene(const ReplayGame& game, size_t deal, const TableSnapshot& s) {
    // 0 means no continuing: the record has no human, or seat 0 does not act next from this
    // picture.
    if (!game.hasHuman || SnapshotTurnSeat(game, deal, s) != 0) return 0;
    // Safe to index here only because SnapshotTurnSeat already checked the range.
    const ReplayAction& a = game.deals[deal].actions[static_cast<size_t>(s.action < 0 ? 0 : s.action)];
    // A chi or pon leaves the caller to discard; every other turn of the
    // player's starts from a tile drawn (the kans' replacements included).
    return a.kind == ReplayAction::kCall && a.claim != Claim::OpenKan ? SCENE_DISCARD : SCENE_AFTER_DRAW;
}

// Restores the picture and clears the claim, turn, result and flow state, so that live play
// resumes with seat 0 to act. The selected opponents and the picture's portrait shifts are kept.
// It returns false, changing nothing, when ContinueScene gives 0.
bool ContinueDeal(const ReplayGame& game, size_t deal, const TableSnapshot& s, const int32_t opponents[4]) {
    if (ContinueScene(game, deal, s) == 0) return false;
    RestoreSnapshot(game, deal, s, false);
    // The picture's wall already holds the record's later draws in order,
    // the replacements and indicators in the dead wall; its count is made
    // from its flags again so that the two cannot disagree.
    RecountWall();
    // Claims, lists and results left from the picture would otherwise carry into live play.
    claimState = ClaimState{};
    turnLists = TurnLists{};
    winResult = WinResult{};
    drawResult = DrawResult{};
    paymentTable = PaymentTable{};
    TableState& t = tableState;
    t.turnSeat = 0;
    t.frameCounter = 0;
    t.nineTerminalsOpen = 0;

    FlowState& f = flowState;
    // Copied before the reset so the selected opponents survive it.
    const FlowState kept = f;
    f = FlowState{};
    std::memcpy(f.selectedOpponents, kept.selectedOpponents, sizeof f.selectedOpponents);
    std::memcpy(f.portraitShift, s.portraitShift, sizeof f.portraitShift);
    f.dealsPlayed = 1;  // a deal under way: its points are checked as in any deal
    f.continuedDeal = 1;
    f.promptFirstFrame = 1;
    // Every stick lane is emptied.
    for (TenbouLane& lane : tenbouLanes) lane = TenbouLane{};
    DisableCallButtons();
    actionBar.open = 0;
    actionBar.homeCursor = 0;
    // Only the score, option and end buttons stay enabled.
    actionBar.enabled[kButtonScore] = actionBar.enabled[kButtonOption] = actionBar.enabled[kButtonEnd] = 1;

    seatState[0].opponentIndex = 0;
    // opponents[0] is never read; seat 0 is set to 0 just above.
    for (int32_t seat = 1; seat < 4; ++seat) seatState[seat].opponentIndex = opponents[seat];
    // The characters plan from the hand they hold now, as at a deal's start.
    for (int32_t seat = 1; seat < 4; ++seat)
        if (DealPlayer* p = PlayerOfSeat(seat)) {
            p->SetSeat(seat);
            p->StartDeal();
        }
    return true;
}

// Clears the flag ContinueDeal set.
void EndContinuedDeal() { flowState.continuedDeal = 0; }
