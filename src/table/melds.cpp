// Melds: the call and kan tests, carrying out a chi, pon or open kan on a
// discard (SCENE_CALL) and a concealed or added kan from the hand (SCENE_KAN),
// with the robbing check that an added kan opens.
#include "table/melds.h"

#include "records/flow_state.h"
#include "records/option_record.h"
#include "rules/hand.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/announce.h"
#include "table/events.h"
#include "table/players.h"
#include "table/settlement.h"
#include "table/table_ops.h"
#include "table/turn.h"
#include "table/wall.h"

namespace {

void SortByKind(int32_t t[3]) {
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && Kind(t[j - 1]) > Kind(t[j]); --j) {
            const int32_t x = t[j - 1];
            t[j - 1] = t[j];
            t[j] = x;
        }
}

// The kind's red code for the n-th tile taken from the hand (1-based) when
// at least n of those taken were red, else the plain kind.
int32_t TakenTile(int32_t kind, int32_t reds, int32_t n) {
    const int32_t red = GetAkaPai(kind);
    return reds >= n && red != kNone ? red : kind;
}

// The two tiles the caller named, when its hand holds both and they are
// of the kinds the call takes.
bool NamedTilesHeld(int32_t seat, const int32_t named[2], int32_t kindA, int32_t kindB) {
    if (!IsPai(named[0]) || !IsPai(named[1])) return false;
    if (!((Kind(named[0]) == kindA && Kind(named[1]) == kindB) || (Kind(named[0]) == kindB && Kind(named[1]) == kindA)))
        return false;
    for (int32_t i = 0; i < 2; ++i) {
        int32_t held = 0;
        for (int32_t t : tehai[seat].tile) held += t == named[i];
        if (held < 1 + (named[0] == named[1] ? 1 : 0)) return false;
    }
    return true;
}

// A pon or kan of the kind among the seat's melds.
bool HoldsSetOf(int32_t seat, int32_t kind) {
    for (int32_t i = 0; i < fuuroView[seat].meldCount && i < 4; ++i) {
        const Mentsu& m = mentsuList[seat][i];
        if ((m.setKind == kSetTriplet || m.setKind == kSetKan) && Kind(m.tile[0]) == kind) return true;
    }
    return false;
}

// 包: the call on t completes the third dragon or the fourth wind set.
bool CompletesBigHonours(int32_t seat, int32_t t) {
    const int32_t k = Kind(t);
    int32_t first, last;
    if (k == 39 || k == 41 || k == 43) first = 39, last = 43;
    else if (k >= 31 && k <= 37 && k % 2 == 1) first = 31, last = 37;
    else return false;
    for (int32_t other = first; other <= last; other += 2)
        if (other != k && !HoldsSetOf(seat, other)) return false;
    return true;
}

// A move inside the deal: the next scene starts its counters from zero.
void EnterScene(uint32_t scene) {
    SwitchScene(scene);
    flowState.state = flowState.step = flowState.counter = 0;
    flowState.checked = 0;
    flowState.promptFirstFrame = 1;
    tableState.frameCounter = 0;
}

// The small portraits of seats 1-3 step aside for each new meld row.
void ShiftPortrait(int32_t seat, int32_t pixels) {
    if (seat >= 1 && seat <= 3) flowState.portraitShift[seat] += pixels;
}

// The replacement tile of a kan already counted; false when it was the
// fifth of the deal, which ends the deal as a four-kan draw.
bool DrawKanReplacement(int32_t seat) {
    if (!DrawRinshanPai(seat)) {
        EndInDraw(DrawKind::FourKans);
        return false;
    }
    SkipYamaPai();
    return true;
}

void ConcealedKan(int32_t seat, int32_t tile) {
    LayConcealedKan(seat, tile);
    if (!DrawKanReplacement(seat)) return;
    tableState.rinshanSource = ReplacementSource::OwnKan;
    EnterScene(SCENE_AFTER_DRAW);
}

// The other three seats may rob an added kan; its replacement tile has
// already been drawn and stays drawn if they do.
void OfferChankan(int32_t seat, int32_t tile) {
    ClaimState& c = claimState;
    for (int32_t i = 0; i < 3; ++i) {
        c.otherSeat[i] = (seat + 1 + i) % 4;
        c.claim[i] = Claim::None;
    }
    c.claim[3] = Claim::None;
    c.checkMode = WinKind::Chankan;
    c.checkSeat = seat;
    c.checkTile = tile;
    c.ronCount = 0;
    DisableCallButtons();
    bool comRon = false;
    for (int32_t i = 0; i < 3; ++i) {
        OfferRon(i);
        if (c.otherSeat[i] != 0 && c.claim[i] == Claim::Ron) comRon = true;
    }
    if (seat != 0 && actionBar.enabled[kButtonWin]) {
        EnterScene(SCENE_PROMPT);
        flowState.promptReturnScene = SCENE_CHANKAN;
        actionBar.open = 1;
    } else if (comRon) {
        EnterScene(SCENE_CHANKAN);
    } else {
        tableState.rinshanSource = ReplacementSource::OwnKan;
        EnterScene(SCENE_AFTER_DRAW);
    }
}

void AddedKan(int32_t seat, int32_t tile) {
    const int32_t added = LayAddedKan(seat, tile);
    if (!DrawKanReplacement(seat)) return;
    OfferChankan(seat, added);
}

// The candidate names tiles the seat holds now: four in the hand, or a pon
// of its own with the fourth in the hand.
bool KanIsHeld(int32_t seat, int32_t tile, int32_t ref) {
    if (!IsPai(tile)) return false;
    if (ref == kKanRefConcealed) return CountTehaiPai(seat, tile, false) == 4;
    if (CountTehaiPai(seat, tile, false) < 1) return false;
    const FuuroView& f = fuuroView[seat];
    return ref >= 0 && ref < f.count && ref < 64 && f.meldType[ref] == kMeldPon && Kind(f.tile[ref]) == Kind(tile);
}

}  // namespace

bool RecordMeld(int32_t seat, MeldType type, const int32_t tiles[3], bool addedKan) {
    if (seat < 0 || seat > 3) return false;
    int32_t t[3] = {tiles[0], tiles[1], tiles[2]};
    SortByKind(t);
    FuuroView& view = fuuroView[seat];
    if (addedKan) {
        for (int i = 0; i < view.meldCount && i < 4; ++i) {
            Mentsu& m = mentsuList[seat][i];
            if (m.setKind == kSetTriplet && Kind(m.tile[0]) == Kind(t[0])) {
                m.setKind = kSetKan;
                ++kanCount[seat];
                return true;
            }
        }
        return false;
    }
    if (view.meldCount >= 4) return false;
    Mentsu& m = mentsuList[seat][view.meldCount++];
    m.openState = type == kMeldConcealedKan ? kConcealed : kOpen;
    m.setKind = type == kMeldChi ? kSetRun : type == kMeldPon ? kSetTriplet : kSetKan;
    for (int i = 0; i < 3; ++i) m.tile[i] = t[i];
    if (type != kMeldConcealedKan) seatState[seat].hasCalled = 1;
    if (m.setKind == kSetKan) ++kanCount[seat];
    return true;
}

bool CanPon(int32_t seat, int32_t tile) {
    return GetYamaRestCount() > 0 && CountTehaiPai(seat, tile, false) >= 2;
}

bool CanMinkan(int32_t seat, int32_t tile) {
    return GetYamaRestCount() > 0 && CountTehaiPai(seat, tile, false) >= 3;
}

bool FindChiOptions(int32_t seat, int32_t tile) {
    TurnLists& l = turnLists;
    l.chiCount = 0;
    const int32_t k = Kind(tile);
    if (GetYamaRestCount() == 0 || k == 0 || k >= 30) return false;
    auto holds = [seat](int32_t kind) { return kind > 0 && CountTehaiPai(seat, kind, false) > 0; };
    // A five is offered as the red one whenever the hand holds it.
    auto handTile = [seat](int32_t kind) {
        const int32_t red = GetAkaPai(kind);
        return red != kNone && CountTehaiPai(seat, kind, true) > 0 ? red : kind;
    };
    auto add = [&](int32_t lower, int32_t higher) {
        l.chiOption[l.chiCount][0] = handTile(lower);
        l.chiOption[l.chiCount][1] = handTile(higher);
        l.chiOption[l.chiCount][2] = tile;
        ++l.chiCount;
    };
    if (holds(k - 1)) {
        if (holds(k - 2)) add(k - 2, k - 1);
        if (holds(k + 1)) add(k - 1, k + 1);
    }
    if (holds(k + 1) && holds(k + 2)) add(k + 1, k + 2);
    return l.chiCount > 0;
}

int32_t FindKanCandidates(int32_t seat) {
    TurnLists& l = turnLists;
    l.kanCount = 0;
    if (GetYamaRestCount() == 0) return 0;
    auto add = [&l](int32_t tile, int32_t ref) {
        if (l.kanCount >= 4) return;
        l.kanTile[l.kanCount] = tile;
        l.kanRef[l.kanCount] = ref;
        ++l.kanCount;
    };
    const Tehai& h = tehai[seat];
    if (seatState[seat].isRiichi) {
        const int32_t last = LastTileSlot(seat);
        if (last == kNone) return 0;
        const int32_t drawn = h.tile[last];
        if (CountTehaiPai(seat, drawn, false) != 4) return 0;
        // The kan may not change the waits the riichi was declared on: the
        // hand without the drawn tile against the hand without all four.
        RulesContext scratch{};
        SetTehaiCount(scratch, seat, 0);
        uint8_t before[44], after[44];
        GetMachiPai(scratch, drawn, before);
        scratch.TehaiCount[Kind(drawn)] -= 3;
        GetMachiPai(scratch, drawn, after);
        for (int32_t k = 1; k <= 43; ++k)
            if (before[k] != after[k]) return 0;
        add(drawn, kKanRefConcealed);
        return l.kanCount;
    }
    for (int32_t k = 1; k <= 43; ++k)
        if (IsPai(k) && CountTehaiPai(seat, k, false) == 4) add(k, kKanRefConcealed);
    const FuuroView& f = fuuroView[seat];
    for (int32_t i = 0; i < f.count && i < 64; ++i) {
        if (f.meldType[i] != kMeldPon || f.orientation[i] != seat + 1) continue;
        for (int32_t j = 0; j < 15; ++j)
            if (h.tile[j] != 0 && Kind(h.tile[j]) == Kind(f.tile[i])) {
                add(h.tile[j], i);
                break;
            }
    }
    return l.kanCount;
}

void LayConcealedKan(int32_t seat, int32_t tile) {
    const int32_t kind = Kind(tile);
    int32_t reds = 0;
    RemoveTehaiPai(seat, kind, 4, &reds, true);
    AnnounceConcealedKan(seat, kind, reds);
    const int32_t meldNo = fuuroView[seat].meldCount;
    const int32_t record[3] = {TakenTile(kind, reds, 1), TakenTile(kind, reds, 2), TakenTile(kind, reds, 3)};
    RecordMeld(seat, kMeldConcealedKan, record);
    // The two outer tiles lie face down.
    for (int32_t n = 1; n <= 4; ++n)
        AddFuuroPai(seat, TakenTile(kind, reds, n), kMeldConcealedKan, meldNo, false, n == 2 || n == 3);
    PackTehai();
    SortTehai();
    ShiftPortrait(seat, 3 * tileMetrics.W);
}

int32_t LayAddedKan(int32_t seat, int32_t tile) {
    const int32_t kind = Kind(tile);
    int32_t reds = 0;
    RemoveTehaiPai(seat, kind, 1, &reds, true);
    const int32_t added = TakenTile(kind, reds, 1);
    AnnounceAddedKan(seat, added);
    const int32_t record[3] = {kind, kind, kind};
    RecordMeld(seat, kMeldOpenKan, record, true);
    InsertKakanPai(seat, added);
    PackTehai();
    SortTehai();
    ShiftPortrait(seat, tileMetrics.W);
    return added;
}

int32_t GetCallDirection(int32_t caller, int32_t discarder) {
    if ((caller - discarder) % 2 == 0) return 1;
    return discarder == (caller + 3) % 4 ? 2 : 3;
}

void SortThreePai(int32_t tiles[3], int32_t mask) {
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && (tiles[j - 1] & mask) > (tiles[j] & mask); --j) {
            const int32_t x = tiles[j - 1];
            tiles[j - 1] = tiles[j];
            tiles[j] = x;
        }
}

void ExecuteCall(int32_t caller, int32_t discarder, Claim kind) {
    const int32_t s = caller, d = discarder;
    Kawa& river = kawa[d];
    const int32_t empty = GetEmptyKawaPos(d);
    const int32_t slot = (empty == kNone ? 48 : empty) - 1;
    int32_t t = tableState.lastDiscard;
    if (slot >= 0 && river.tile[slot] != 0) {
        t = river.tile[slot];
        river.tile[slot] = 0;
    }
    const int32_t k = Kind(t);
    bool responsible = optionRecord.Pao && CompletesBigHonours(s, t);
    SpeakEvent(d, kEventCalledFrom, s, t, responsible ? 1 : 0);

    const int32_t meldNo = fuuroView[s].meldCount;
    int32_t reds = 0;
    int32_t hand[3] = {k, k, k};
    MeldType type = kMeldPon;
    if (kind == Claim::Chi) {
        type = kMeldChi;
        hand[0] = turnLists.chiChosen[0];
        hand[1] = turnLists.chiChosen[1];
        const int32_t* named = turnLists.namedTiles[s];
        if (NamedTilesHeld(s, named, Kind(hand[0]), Kind(hand[1]))) hand[0] = named[0], hand[1] = named[1];
        for (int32_t i = 0; i < 2; ++i) RemoveTehaiPai(s, hand[i], 1, nullptr, hand[i] == GetAkaPai(hand[i]));
        int32_t record[3] = {t, hand[0], hand[1]};
        SortThreePai(record, 0x3f);
        RecordMeld(s, type, record);
    } else {
        const int32_t taken = kind == Claim::OpenKan ? 3 : 2;
        if (kind == Claim::OpenKan) {
            type = kMeldOpenKan;
            // The discarder fed the fourth kan.
            if (optionRecord.SuuKantsuPao && kanCount[s] >= 3) responsible = true;
        }
        const int32_t* named = turnLists.namedTiles[s];
        if (kind == Claim::Pon && NamedTilesHeld(s, named, k, k)) {
            // The red fives it named, then plain ones.
            const int32_t wanted = (named[0] != k) + (named[1] != k);
            RemoveTehaiPai(s, t, wanted, &reds, true);
            RemoveTehaiPai(s, t, taken - wanted, &reds, false);
        } else {
            RemoveTehaiPai(s, t, taken, &reds, true);
        }
        for (int32_t n = 0; n < 3; ++n) hand[n] = TakenTile(k, reds, n + 1);
        const int32_t record[3] = {t, hand[0], hand[1]};
        RecordMeld(s, type, record);
    }
    AnnounceCall(s, d, kind, t, hand);
    PackTehai();
    SortTehai();

    // Laid out from the seat's first meld slot onwards; the called tile lies
    // sideways on the side of the seat it came from.
    auto put = [&](int32_t tile, bool called) { AddFuuroPai(s, tile, type, meldNo, called, true); };
    if (type == kMeldChi) {
        const bool ordered = Kind(hand[0]) < Kind(hand[1]);
        put(ordered ? hand[1] : hand[0], false);
        put(ordered ? hand[0] : hand[1], false);
        put(t, true);
    } else {
        const int32_t n = type == kMeldOpenKan ? 3 : 2;
        const int32_t direction = GetCallDirection(s, d);
        const int32_t calledAt = direction == 1 ? 1 : direction == 2 ? n : 0;
        for (int32_t i = 0, h = 0; i <= n; ++i) put(i == calledAt ? t : hand[h++], i == calledAt);
    }
    ShiftPortrait(s, (type == kMeldOpenKan ? 3 : 2) * tileMetrics.W);

    for (SeatState& seat : seatState) {
        seat.hasDiscarded = 1;
        seat.isIppatsu = 0;
    }
    if (responsible) paoFlag[s][d] = 1;

    if (type != kMeldOpenKan) {
        EnterScene(SCENE_DISCARD);
        return;
    }
    if (!DrawKanReplacement(s)) return;
    tableState.rinshanSource = optionRecord.KanPao ? ReplacementAfterOpenKan(d) : ReplacementSource::OwnKan;
    EnterScene(SCENE_AFTER_DRAW);
}

void InsertKakanPai(int32_t seat, int32_t tile) {
    FuuroView& f = fuuroView[seat];
    const int32_t n = f.count < 63 ? f.count : 63;
    int32_t j = kNone;
    for (int32_t i = 0; i < n; ++i) {
        if (f.meldType[i] != kMeldPon || Kind(f.tile[i]) != Kind(tile)) continue;
        f.meldType[i] = kMeldOpenKan;
        if (f.orientation[i] == seat + 1) j = i;
    }
    if (j == kNone) return;
    for (int32_t i = n; i > j + 1; --i) {
        f.tile[i] = f.tile[i - 1];
        f.image[i] = f.image[i - 1];
        f.faceUp[i] = f.faceUp[i - 1];
        f.x[i] = f.x[i - 1];
        f.y[i] = f.y[i - 1];
        f.orientation[i] = f.orientation[i - 1];
        f.width[i] = f.width[i - 1];
        f.meldNo[i] = f.meldNo[i - 1];
        f.meldType[i] = f.meldType[i - 1];
    }
    // The added tile lies on the called one, one tile further in.
    const int32_t a = j + 1, W = tileMetrics.W;
    const int32_t image = GetPaiImageIndex(tile);
    f.tile[a] = tile;
    f.image[a] = image == kNone ? 0 : image;
    f.faceUp[a] = 1;
    f.x[a] = f.x[j] + (seat == 1 ? -W : seat == 3 ? W : 0);
    f.y[a] = f.y[j] + (seat == 0 ? -W : seat == 2 ? W : 0);
    f.orientation[a] = f.orientation[j];
    f.width[a] = f.width[j];
    f.meldNo[a] = f.meldNo[j];
    f.meldType[a] = kMeldOpenKan;
    lastDiscardMark = LastDiscardMark{f.x[a], f.y[a], f.width[a], f.orientation[a]};
    ++f.count;
}

void CallStep() {
    const int32_t caller = turnLists.callSeat;
    tableState.frameCounter = 0;
    // Every offer of the discard is spent: a kan or win button left lit would
    // act in the caller's discard scene on lists built for another moment.
    DisableCallButtons();
    if (caller != 0) flowState.speakingSeat[caller] = 1;
    if (BalloonUp()) return;
    ExecuteCall(caller, turnLists.callFrom, turnLists.callKind);
    tableState.turnSeat = caller;
}

void KanStep() {
    const int32_t s = tableState.turnSeat;
    FlowState& f = flowState;
    const int32_t wait = s == 0 ? 0 : optionRecord.ComSpeed;
    if (s == 0 && f.promptFirstFrame && tableEvents.playerCall) tableEvents.playerCall(kCallKan);
    f.promptFirstFrame = 0;
    if (s != 0 && f.counter == wait) SpeakEvent(s, kEventKan);
    const bool declared = f.counter > wait;
    if (++f.counter > 1000) f.counter = 500;
    if (!declared || BalloonUp()) return;

    const int32_t c = turnLists.kanChosen;
    if (c < 0 || c >= turnLists.kanCount || !KanIsHeld(s, turnLists.kanTile[c], turnLists.kanRef[c])) {
        EnterScene(SCENE_DISCARD);  // no such candidate: the turn goes on
        return;
    }
    if (turnLists.kanRef[c] == kKanRefConcealed) ConcealedKan(s, turnLists.kanTile[c]);
    else AddedKan(s, turnLists.kanTile[c]);
}
