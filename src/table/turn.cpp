// The turn cycle: deal start, draws, the checks after a draw and after a
// discard, the discard, and the arbitration of claims.
#include "table/turn.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "rules/hand.h"
#include "rules/reach.h"
#include "rules/score.h"
#include "rules/seat_question.h"
#include "table/announce.h"
#include "table/deal_context.h"
#include "table/events.h"
#include "table/human.h"
#include "table/melds.h"
#include "table/players.h"
#include "table/prompts.h"
#include "table/settlement.h"
#include "table/table_ops.h"
#include "table/wall.h"
#include "table/win.h"

namespace {

int32_t HumanDiscardChoice(bool fresh) { return humanInput.discard ? humanInput.discard(fresh) : -1; }

void Enable(ActionButton b) { actionBar.enabled[b] = 1; }
bool Enabled(ActionButton b) { return actionBar.enabled[b] != 0; }

// The check mode after a draw: a replacement draw counts as rinshan.
WinKind DrawMode() { return tableState.rinshanSource != ReplacementSource::None ? WinKind::Rinshan : WinKind::Tsumo; }

// A one-tile-per-entry choice list (riichi discards, kans) from its tiles.
void LoadTileChoices(ChoiceList& l, const int32_t* tiles, int32_t count, int32_t most, const char* title) {
    l = ChoiceList{};
    l.entryWidth = tileMetrics.W + 10;
    l.entryHeight = 64;
    l.tilesPerEntry = 1;
    l.count = count < 0 ? 0 : count > most ? most : count;
    for (int32_t i = 0; i < l.count; ++i) {
        const int32_t image = GetPaiImageIndex(tiles[i]);
        l.image[i] = image == kNone ? 0 : image;
    }
    std::snprintf(l.title, sizeof l.title, "%s", title);
}

void LoadRiichiChoices() {
    const RulesContext& cx = dealContext;
    LoadTileChoices(riichiChoices, cx.ReachSutehaiList, cx.ReachSutehaiCount, 14, "リーチ");
}

void LoadKanChoices() { LoadTileChoices(kanChoices, turnLists.kanTile, turnLists.kanCount, 4, "カン"); }

void LoadChiChoices(int32_t tile) {
    ChoiceList& l = chiChoices;
    l = ChoiceList{};
    l.entryWidth = tileMetrics.L + 2 * tileMetrics.W + 10;
    l.entryHeight = 64;
    l.tilesPerEntry = 3;
    l.count = turnLists.chiCount < 0 ? 0 : turnLists.chiCount > 5 ? 5 : turnLists.chiCount;
    auto image = [](int32_t t) {
        const int32_t i = GetPaiImageIndex(t);
        return i == kNone ? 0 : i;
    };
    for (int32_t i = 0; i < l.count; ++i) {
        l.image[3 * i] = image(tile);
        l.image[3 * i + 1] = image(turnLists.chiOption[i][0]);
        l.image[3 * i + 2] = image(turnLists.chiOption[i][1]);
    }
    std::snprintf(l.title, sizeof l.title, "%s", "チー");
}

// SCENE_AFTER_DRAW's computer tsumo and the player's: the judge has passed on the
// deal's context.
void DeclareTsumo(int32_t seat) {
    winResult.winner = seat;
    winResult.payer = TsumoPayer(seat);
    winResult.isTsumo = 1;
    ScoreDeclaredWin();
    SwitchScene(SCENE_WIN);
    flowState.state = flowState.step = flowState.counter = 0;
}

void EnterScene(uint32_t scene) {
    SwitchScene(scene);
    flowState.state = flowState.step = flowState.counter = 0;
    flowState.checked = 0;
    flowState.promptFirstFrame = 1;
}

// The human's tsumo or nine-terminals declaration (the win button in SCENE_DISCARD).
void HumanDeclaresWin() {
    const int32_t s = tableState.turnSeat;
    actionBar.enabled[kButtonWin] = 0;
    if (tableState.nineTerminalsOpen) {
        drawResult.declarer = s;
        EndInDraw(DrawKind::NineTerminals);
        return;
    }
    seatState[s].isIppatsu = turnLists.drawIppatsu;  // judged as it stood at the draw
    if (!JudgeWin(dealContext, s, 0, DrawMode())) return;  // the hand is no longer complete
    if (tableEvents.playerCall) tableEvents.playerCall(kCallTsumo);
    DeclareTsumo(s);
}

bool AnyClaim(Claim value) {
    for (int i = 0; i < 3; ++i)
        if (claimState.claim[i] == value) return true;
    return false;
}

void HumanOpenBar() { actionBar.open = 1; }

// SCENE_AFTER_DISCARD's pon and open-kan offers to the seat at otherSeat[i].
void OfferKanAndPon(int32_t i, int32_t tile) {
    const int32_t o = claimState.otherSeat[i];
    if (seatState[o].isRiichi) return;
    if (claimState.claim[i] == Claim::None && CanMinkan(o, tile)) {
        if (o == 0) {
            Enable(kButtonKan);
            HumanOpenBar();
        } else if (DealPlayer* p = PlayerOfSeat(o); p && p->DecideMinkan(tile)) {
            SpeakEvent(o, kEventKan);
            claimState.claim[i] = Claim::OpenKan;
        }
    }
    if (claimState.claim[i] == Claim::None && CanPon(o, tile)) {
        if (o == 0) {
            Enable(kButtonPon);
            HumanOpenBar();
        } else if (DealPlayer* p = PlayerOfSeat(o); p && p->DecidePon(tile)) {
            p->CalledTiles(turnLists.namedTiles[o]);
            SpeakEvent(o, kEventPon);
            claimState.claim[i] = Claim::Pon;
        }
    }
}

void OfferChi(int32_t tile) {
    const int32_t o = claimState.otherSeat[0];
    if (seatState[o].isRiichi || claimState.claim[0] != Claim::None || !FindChiOptions(o, tile)) return;
    turnLists.chiChosen[0] = turnLists.chiOption[0][0];
    turnLists.chiChosen[1] = turnLists.chiOption[0][1];
    if (o == 0) {
        Enable(kButtonChi);
        HumanOpenBar();
        LoadChiChoices(tile);
        return;
    }
    DealPlayer* p = PlayerOfSeat(o);
    int option = 0;
    if (!p || !p->DecideChi(tile, &option)) return;
    p->CalledTiles(turnLists.namedTiles[o]);
    if (option < 0 || option >= turnLists.chiCount) option = 0;
    turnLists.chiChosen[0] = turnLists.chiOption[option][0];
    turnLists.chiChosen[1] = turnLists.chiOption[option][1];
    SpeakEvent(o, kEventChi);
    claimState.claim[0] = Claim::Chi;
}

bool FourWinds() {
    for (const SeatState& s : seatState)
        if (s.hasCalled) return false;
    const int32_t k = Kind(kawa[0].tile[0]);
    if (k < 31 || k > 37) return false;
    for (int s = 1; s < 4; ++s)
        if (Kind(kawa[s].tile[0]) != k) return false;
    return true;
}

// The human's answer stands for seat 0's claim when seat 0 is a claimant.
void TakeHumanAnswer() {
    for (int i = 0; i < 3; ++i)
        if (claimState.otherSeat[i] == 0) claimState.claim[i] = claimState.claim[3];
}

void ClearCallArguments() {
    turnLists.callSeat = turnLists.callFrom = 0;
    turnLists.callKind = Claim::None;
}

}  // namespace

int32_t ReadHumanBar() {
    ActionBar& bar = actionBar;
    const bool fresh = bar.homeCursor != 0;
    bar.homeCursor = 0;
    const int32_t r = humanInput.actionBar ? humanInput.actionBar(fresh) : -1;
    if (r == kNone) bar.open = !bar.open;
    else if (r >= 0 && r != kButtonOption && r != kButtonScore) bar.open = 0;
    return r;
}

void ShowChoices(uint32_t scene, const ChoiceList& list) {
    EnterScene(scene);
    activeChoices = list;
    activeChoices.fresh = 1;
}

void BeginFlowFrame() {
    for (int32_t& s : flowState.speakingSeat) s = 0;
}

int32_t TsumoPayer(int32_t winner) {
    if (const int32_t d = OpenKanDiscarder(tableState.rinshanSource); d >= 0) return d;
    for (int d = 1; d <= 3; ++d) {
        const int32_t p = (winner + d) % 4;
        if (paoFlag[winner][p]) return p;
    }
    return winner;
}

void ActOnMenuButton(int32_t button) {
    if (button == kButtonOption) {
        PlayTableSound(kSoundDecide);
        if (tableEvents.openOptions) tableEvents.openOptions();
    } else if (button == kButtonEnd) {
        PlayTableSound(kSoundDecide);
        flowState.continuedDeal = 0;  // a deal played on from a record ends here too
        SwitchScene(SCENE_RETURN_TO_TITLE);
    }
}

void DisableCallButtons() {
    for (int b = kButtonRiichi; b <= kButtonPass; ++b) actionBar.enabled[b] = 0;
}

int32_t LastOccupiedSlot(int32_t seat) {
    const int32_t last = LastTileSlot(seat);
    tehai[seat].count = last == kNone ? 0 : last + 1;
    return last == kNone ? 0 : last;
}

void DealStartEntry() {
    StartDealRecords();
    DisableCallButtons();
    actionBar.open = 0;
    EnterScene(SCENE_DEAL_START);
    flowState.bannerX = 800 + tileMetrics.G;
    for (int32_t& shift : flowState.portraitShift) shift = 0;  // the melds are gone
    ++flowState.dealsPlayed;
    PlayTableMusic(kMusicDeal);
    if (tableEvents.clearBalloons) tableEvents.clearBalloons();
    if (tableEvents.startFadeIn) tableEvents.startFadeIn();
}

void DealStartStep() {
    FlowState& f = flowState;
    const int32_t G = tileMetrics.G;
    switch (f.state) {
    case 0:  // the fade-in
        if (!tableEvents.fadingIn || !tableEvents.fadingIn()) f.state = 1;
        return;
    case 1:  // the deal banner slides in, rests, slides out
        if (f.bannerX <= 400 - 3 * G / 2 && f.counter < 10) {
            ++f.counter;
            return;
        }
        f.bannerX -= 24;
        if (f.bannerX <= -3 * G) f.state = 2;
        return;
    case 2:  // one step of dealing per frame
        if (DealStep(f.step++)) f.state = 3;
        return;
    default:
        SortTehai();
        tableState.turnSeat = tableState.dealer;
        for (int32_t s = 1; s < 4; ++s)
            if (DealPlayer* p = PlayerOfSeat(s)) p->StartDeal();
        AnnounceDealStart();
        EnterScene(SCENE_AFTER_DRAW);
    }
}

void DrawStep() {
    if (BalloonUp()) return;
    const int32_t s = tableState.turnSeat;
    PackTehai();
    SortTehai();
    seatState[s].passFuriten = 0;
    tableState.frameCounter = 0;
    if (!DrawYamaPai(s, 1)) {
        EndInDraw(DrawKind::Exhaustive);
        return;
    }
    SetDrawnTileApart(s);
    tableState.rinshanSource = ReplacementSource::None;
    AnnounceDraw(s, false);
    EnterScene(SCENE_AFTER_DRAW);
}

void AfterDrawStep() {
    const int32_t s = tableState.turnSeat;
    SeatState& seat = seatState[s];
    DisableCallButtons();
    const WinKind mode = DrawMode();
    SetTehaiCount(dealContext, s, 0, mode);
    int32_t shape = CheckAgari(dealContext);
    bool askRiichi = true;
    if (shape == kAgariComplete) {
        askRiichi = false;
        if (CheckYaku(dealContext)) {
            if (s != 0) {
                DealPlayer* p = PlayerOfSeat(s);
                if (!p || p->DecideWin(true)) {
                    SpeakEvent(s, kEventTsumo);
                    DeclareTsumo(s);
                    return;
                }
                // A tsumo passed: the hand may still declare riichi on a
                // discard that keeps it waiting.
                SetTehaiCount(dealContext, s, 0, mode);
                if (RiichiConditions(dealContext.Question)) MakeReachSutehai(dealContext);
                else dealContext.ReachSutehaiCount = 0;
                askRiichi = dealContext.ReachSutehaiCount > 0;
                if (askRiichi) shape = kAgariRiichi;
            } else {
                Enable(kButtonWin);
            }
        }
    }
    if (askRiichi) {
        seat.isTenpai = shape == kAgariRiichi;
        if (shape == kAgariRiichi && !seat.hasCalled && !seat.isRiichi && GetYamaRestCount() >= 4) {
            if (s == 0) {
                Enable(kButtonRiichi);
                LoadRiichiChoices();
                turnLists.riichiChosen = 0;
            } else if (DealPlayer* p = PlayerOfSeat(s)) {
                int candidate = 0;
                if (p->DecideReach(&candidate)) {
                    const int32_t n = dealContext.ReachSutehaiCount;
                    turnLists.riichiChosen = candidate >= 0 && candidate < n ? candidate : 0;
                    EnterScene(SCENE_RIICHI);
                    return;
                }
            }
        }
    }
    turnLists.drawIppatsu = seat.isIppatsu;
    seat.isIppatsu = 0;
    if (FindKanCandidates(s) > 0) {
        if (s == 0) {
            Enable(kButtonKan);
            LoadKanChoices();
            turnLists.kanChosen = 0;
        } else if (DealPlayer* p = PlayerOfSeat(s)) {
            int candidate = 0;
            if (p->DecideKan(&candidate)) {
                turnLists.kanChosen = candidate >= 0 && candidate < turnLists.kanCount ? candidate : 0;
                EnterScene(SCENE_KAN);
                return;
            }
        }
    }
    tableState.frameCounter = 0;
    EnterScene(SCENE_DISCARD);
}

void DiscardStep() {
    const int32_t s = tableState.turnSeat;
    TableState& t = tableState;
    // Nine terminals: asked once per turn, and the flag describes this turn's seat.
    if (!flowState.checked) {
        flowState.checked = 1;
        RulesContext look;
        t.nineTerminalsOpen = !seatState[s].hasDiscarded && !Enabled(kButtonWin) && CheckKyuushuKyuuhai(look, s);
        if (t.nineTerminalsOpen && s == 0) Enable(kButtonWin);
        if (t.nineTerminalsOpen && s != 0)
            if (DealPlayer* p = PlayerOfSeat(s); p && p->DecideNineTerminals()) {
                drawResult.declarer = s;
                EndInDraw(DrawKind::NineTerminals);
                return;
            }
    }
    if (s != 0) flowState.speakingSeat[s] = 1;
    int32_t slot = -1;
    if (!BalloonUp()) {
        if (t.frameCounter < 1000) ++t.frameCounter;
        if (s == 0) {
            const bool fresh = flowState.promptFirstFrame != 0;
            if (fresh) {
                flowState.promptFirstFrame = 0;
                LastOccupiedSlot(0);
                OfferOwnTurnActions();
            }
            slot = HumanDiscardChoice(fresh);
        } else if (t.frameCounter > optionRecord.ComSpeed) {
            const int32_t last = LastOccupiedSlot(s);
            slot = last;
            if (!seatState[s].isRiichi) {
                DealPlayer* p = PlayerOfSeat(s);
                const int chosen = p ? p->SelectSutehai() : last;
                if (chosen >= 0 && chosen < 15 && tehai[s].tile[chosen] != 0) slot = chosen;
            }
        }
        if (slot >= 0 && slot < 15 && tehai[s].tile[slot] != 0) {
            DiscardPai(s, slot, false);
            t.turnSeat = (s + 1) % 4;
            t.frameCounter = 0;
            EnterScene(SCENE_AFTER_DISCARD);
            return;
        }
    }
    if (s != 0) return;
    const int32_t r = ReadHumanBar();
    switch (r) {
    case kButtonRiichi: ShowChoices(SCENE_RIICHI_CHOICE, riichiChoices); break;
    case kButtonKan: ShowChoices(SCENE_KAN_CHOICE, kanChoices); break;
    case kButtonWin: HumanDeclaresWin(); break;
    default: ActOnMenuButton(r); break;
    }
}

bool OfferRon(int32_t i) {
    const int32_t o = claimState.otherSeat[i];
    const int32_t tile = claimState.checkTile;
    const WinKind mode = claimState.checkMode;
    SetTehaiCount(dealContext, o, tile, mode);
    if (CheckAgari(dealContext) != kAgariComplete) return false;
    if (!CheckRonMachi(dealContext, o, tile) || !CheckYaku(dealContext)) return false;
    if (o == 0) {
        Enable(kButtonWin);
        HumanOpenBar();
    } else if (DealPlayer* p = PlayerOfSeat(o); p && !p->DecideWin(false)) {
        seatState[o].passFuriten = 1;  // passed, as the human seat's pass
        if (seatState[o].isRiichi) seatState[o].riichiFuriten = 1;
        return false;
    } else {
        SpeakEvent(o, kEventRon);
        claimState.claim[i] = Claim::Ron;
    }
    return true;
}

bool ResolveRons() {
    ClaimState& c = claimState;
    c.ronCount = 0;
    for (int i = 0; i < 3; ++i)
        if (c.claim[i] == Claim::Ron) c.ronSeats[c.ronCount++] = c.otherSeat[i];
    if (c.ronCount == 3) {
        EndInDraw(DrawKind::ThreeRons);
        return true;
    }
    if (c.ronCount == 0) return false;
    const int32_t w = c.ronSeats[0];
    if (!JudgeWin(dealContext, w, c.checkTile, c.checkMode)) return false;
    winResult.winner = w;
    winResult.payer = c.checkSeat;
    winResult.isTsumo = 0;
    ScoreDeclaredWin();
    EnterScene(SCENE_WIN);
    return true;
}

void AfterDiscardStep() {
    tableState.frameCounter = 0;
    if (BalloonUp()) return;
    const int32_t d = tableState.lastDiscarder, t = tableState.lastDiscard;
    ClaimState& c = claimState;
    for (int i = 0; i < 3; ++i) {
        c.otherSeat[i] = (d + 1 + i) % 4;
        c.claim[i] = Claim::None;
    }
    DisableCallButtons();
    ClearCallArguments();
    std::memset(turnLists.namedTiles, 0, sizeof turnLists.namedTiles);
    if (FourWinds()) {
        EndInDraw(DrawKind::FourWinds);
        return;
    }
    if (seatState[0].isRiichi && seatState[1].isRiichi && seatState[2].isRiichi && seatState[3].isRiichi) {
        EndInDraw(DrawKind::FourRiichi);
        return;
    }
    c.claim[3] = Claim::None;
    c.checkMode = WinKind::Ron;
    c.checkSeat = d;
    c.checkTile = t;
    c.ronCount = 0;
    for (int32_t i = 0; i < 3; ++i) {
        OfferRon(i);
        OfferKanAndPon(i, t);
    }
    OfferChi(t);
    const bool win = Enabled(kButtonWin), pon = Enabled(kButtonPon), kan = Enabled(kButtonKan);
    bool anyButton = false;
    for (int b = kButtonRiichi; b <= kButtonChi; ++b) anyButton |= actionBar.enabled[b] != 0;
    if (AnyClaim(Claim::Ron) && !win) {
        actionBar.open = 0;
        EnterScene(SCENE_ARBITRATION);
    } else if ((AnyClaim(Claim::Pon) || AnyClaim(Claim::OpenKan)) && !win && !pon && !kan) {
        actionBar.open = 0;
        EnterScene(SCENE_ARBITRATION);
    } else if (anyButton) {
        flowState.promptReturnScene = SCENE_ARBITRATION;
        EnterScene(SCENE_PROMPT);
    } else if (tableState.fourKanPending && !AnyClaim(Claim::Ron) && !win) {
        EndInDraw(DrawKind::FourKans);
    } else if (AnyClaim(Claim::Pon) || AnyClaim(Claim::OpenKan) || AnyClaim(Claim::Chi) || AnyClaim(Claim::Ron)) {
        EnterScene(SCENE_ARBITRATION);
    } else {
        EnterScene(SCENE_DRAW);
    }
}

void ArbitrationStep() {
    ClearCallArguments();
    tableState.frameCounter = 0;
    if (BalloonUp()) return;
    TakeHumanAnswer();
    if (ResolveRons()) return;
    if (tableState.fourKanPending) {
        EndInDraw(DrawKind::FourKans);
        return;
    }
    const ClaimState& c = claimState;
    for (Claim kind : {Claim::OpenKan, Claim::Pon}) {
        for (int i = 0; i < 3; ++i)
            if (c.claim[i] == kind) {
                turnLists.callSeat = c.otherSeat[i];
                turnLists.callFrom = c.checkSeat;
                turnLists.callKind = kind;
                EnterScene(SCENE_CALL);
                return;
            }
    }
    if (c.claim[0] == Claim::Chi) {
        turnLists.callSeat = c.otherSeat[0];
        turnLists.callFrom = c.checkSeat;
        turnLists.callKind = Claim::Chi;
        EnterScene(SCENE_CALL);
        return;
    }
    EnterScene(SCENE_DRAW);
}

void ChankanStep() {
    if (BalloonUp()) return;
    TakeHumanAnswer();
    if (ResolveRons()) return;
    tableState.rinshanSource = ReplacementSource::OwnKan;
    EnterScene(SCENE_AFTER_DRAW);
}
