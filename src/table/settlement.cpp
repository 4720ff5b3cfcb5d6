// The end of a deal: the win display (SCENE_WIN), the draw
// (SCENE_DRAWN_DEAL), the payment with its flying sticks (SCENE_PAYMENT),
// and the advance of the game.
//
// flowState.state inside these scenes, as the renderer reads it
// (records/flow_state.h names them):
//   SCENE_WIN: the hand turning over, waiting to confirm, speech, waiting
//       for the balloons, the win result window up;
//   SCENE_PAYMENT: amounts shown, sticks flying, applying, plates (and the
//       win window when winWindowShown), fading out;
//   SCENE_DRAWN_DEAL: the banner turning in, deciding, laying hands down,
//       hands shown (a confirm lets the opponents speak), waiting to
//       confirm the payment, fading out.
// Every wait returns and is tried again next frame.
#include "table/settlement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "rules/hand.h"
#include "rules/seat_question.h"
#include "rules/tiles.h"
#include "table/announce.h"
#include "table/events.h"
#include "table/human.h"
#include "table/players.h"
#include "table/table_ops.h"

namespace {

// A result screen takes a confirm only after this many frames, so that the
// key that ended the previous screen cannot skip it.
constexpr int32_t kConfirmDelay = 12;
constexpr int32_t kReleaseEvery = 5;     // frames between two sticks of a lane
constexpr int32_t kLaneSettles = 50;     // frames after a lane's last stick

bool Confirmed() {
    if (humanInput.hideHeld && humanInput.hideHeld()) return false;
    return humanInput.confirm && humanInput.confirm();
}

void EnterState(int32_t state) {
    flowState.state = state;
    flowState.counter = 0;
    flowState.step = 0;
}

// Counts the frames of a wait once the balloons are down; true on a
// confirm after the delay.
bool ConfirmAfterDelay() {
    if (BalloonUp()) return false;
    if (flowState.counter < 1000) ++flowState.counter;
    return flowState.counter > kConfirmDelay && Confirmed();
}

void GoToPayment() {
    StartPaymentDisplay();
    EnterState(kPayAmounts);
    SwitchScene(SCENE_PAYMENT);
}

bool IsTenpaiAtDraw(int32_t seat) {
    static RulesContext scratch{};  // never the deal's context: its findings stay
    SetTehaiCount(scratch, seat, 0);
    uint8_t waits[44];
    GetMachiPai(scratch, kNone, waits);
    for (uint8_t w : waits)
        if (w) return true;
    return false;
}

void EndGame() {
    for (int32_t s = 0; s < 4; ++s) flowState.finalRank[s] = RankOfSeat(s);
    const int32_t last = optionRecord.LastRound;
    flowState.gameKind = last == 0 ? 1 : last == 1 ? 0 : 2;
    flowState.gameOver = 1;
    AnnounceGameEnd();
    SwitchScene(SCENE_RANKING);
}

// One stick route per ordered pair: the opposite seat is reached in a
// straight line, a side seat round the corner the two plates share.
struct StickRoute {
    int32_t orbitX, orbitY;  // unused in straight mode
    int32_t startX, startY;  // absolute when straight, from the corner in orbit
    int32_t stepA, stepB;
    double spinStep;         // 0: straight
};

constexpr double kSpin = 0.0349;  // 2 degrees
constexpr StickRoute kRoutes[4][4] = {
    {{}, {632, 468, -232, 0, 8, 8, kSpin}, {0, 0, 400, 468, 0, -20, 0}, {168, 468, 232, 0, -8, -8, -kSpin}},
    {{632, 468, 0, -180, -8, -8, -kSpin}, {}, {632, 112, 0, 176, 8, 8, kSpin}, {0, 0, 632, 288, -20, 0, 0}},
    {{0, 0, 400, 112, 0, 20, 0}, {632, 112, -232, 0, -8, -8, -kSpin}, {}, {168, 112, 232, 0, 8, 8, kSpin}},
    {{168, 468, 0, -180, 8, 8, kSpin}, {0, 0, 168, 288, 20, 0, 0}, {168, 112, 0, 176, -8, -8, -kSpin}, {}},
};

// Denominations largest first, with the stick kind of each.
constexpr int32_t kStickValue[4] = {10000, 5000, 1000, 100};
constexpr int32_t kStickKind[4] = {3, 2, 1, 0};

void SpawnSticks(int32_t payer, int32_t receiver, int32_t amount) {
    TenbouLane& lane = tenbouLanes[payer];
    const StickRoute& r = kRoutes[payer][receiver];
    for (int32_t d = 0; d < 4; ++d)
        for (; amount >= kStickValue[d] && lane.used < kTenbouLane; amount -= kStickValue[d]) {
            TenbouParticle& p = lane.stick[lane.used++];
            p = TenbouParticle{};
            p.orbitX = r.orbitX;
            p.orbitY = r.orbitY;
            p.x = r.startX;
            p.y = r.startY;
            p.stepA = r.stepA;
            p.stepB = r.stepB;
            p.spin = payer * (std::numbers::pi / 2);
            p.spinStep = r.spinStep;
            p.kind = kStickKind[d];
        }
}

// One frame of the stick release; true once every lane has settled.
bool ReleaseSticks() {
    bool settled = true;
    for (TenbouLane& lane : tenbouLanes) {
        if (lane.timer > kReleaseEvery && lane.released < lane.used) {
            lane.stick[lane.released++].active = 1;
            PlayTableSound(kSoundSticks);
            lane.timer = 0;
        }
        ++lane.timer;
        if (lane.timer <= kLaneSettles) settled = false;
    }
    return settled;
}

void ApplyPayments() {
    for (int32_t s = 0; s < 4; ++s) {
        int32_t delta = paymentTable.bonus[s];
        for (int32_t o = 0; o < 4; ++o) delta += paymentTable.pay[o][s] - paymentTable.pay[s][o];
        seatState[s].score += delta;
    }
}

// False when the game has ended instead.
bool AdvanceDeal() {
    paymentTable = PaymentTable{};
    TableState& t = tableState;
    if (flowState.dealerPasses) {
        if (++t.dealNumber == 5) {
            if (++t.roundIndex > optionRecord.LastRound) {
                t.roundIndex = 0;
                EndGame();
                return false;
            }
            t.dealNumber = 1;
        }
        t.dealer = (t.dealer + 1) % 4;
        for (SeatState& s : seatState) s.seatWind = (s.seatWind + 3) % 4;
    }
    t.repeatCounter = flowState.repeatContinues ? t.repeatCounter + 1 : 0;
    return true;
}

void DecideShownHands() {
    switch (drawResult.drawKind) {
        case 1:
            if (drawResult.declarer >= 0 && drawResult.declarer < 4) seatState[drawResult.declarer].isTenpai = 1;
            break;
        case 4:
            for (SeatState& s : seatState) s.isTenpai = 1;
            break;
        case 5:
            for (int32_t i = 0; i < claimState.ronCount && i < 3; ++i) {
                const int32_t s = claimState.ronSeats[i];
                if (s >= 0 && s < 4) seatState[s].isTenpai = 1;
            }
            break;
        case 0: {
            int32_t dealerSeat = tableState.dealer;
            drawResult.tenpaiCount = 0;
            for (int32_t s = 0; s < 4; ++s) {
                seatState[s].isTenpai = IsTenpaiAtDraw(s) ? 1 : 0;
                drawResult.tenpaiCount += seatState[s].isTenpai;
                if (seatState[s].seatWind == 0) dealerSeat = s;
            }
            const int32_t round = std::clamp(tableState.roundIndex, 0, 3);
            if (optionRecord.NotenDealerLoses[round] && !seatState[dealerSeat].isTenpai) flowState.dealerPasses = 1;
            break;
        }
        default:  // four kans: nothing shown
            break;
    }
}

}  // namespace

// One frame of a flying stick: straight on, or round its orbit; it stops
// once it leaves the table.
void MoveStick(TenbouParticle& p) {
    constexpr double kStraightSpin = 0.06981317;  // 4 degrees a frame
    if (p.spinStep == 0.0) {
        p.x += p.stepA;
        p.y += p.stepB;
        p.spin += kStraightSpin;
    } else {
        // Single precision, as the route tables were tuned with it.
        constexpr float kRad = 3.14159265f / 180.0f;
        const float a = static_cast<float>(p.stepA) * kRad, b = static_cast<float>(p.stepB) * kRad;
        const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
        p.x = std::cos(a) * x - std::sin(a) * y;
        p.y = std::sin(b) * x + std::cos(b) * y;
        p.spin += p.spinStep;
    }
    const StickPoint at = StickPosition(p);
    if (!(at.x > 136 && at.x < 664 && at.y > 80 && at.y < 500)) p.active = 0;
}

void EndInDraw(DrawKind kind) {
    drawResult.drawKind = static_cast<int32_t>(kind);
    // Only four winds and four riichi leave the repeat counter to the payment.
    drawResult.countsRepeat = kind != DrawKind::FourWinds && kind != DrawKind::FourRiichi;
    AnnounceDrawnDeal(kind);
    AbortDeal();
    SwitchScene(SCENE_DRAWN_DEAL);
}

void AbortDeal() {
    if (drawResult.countsRepeat) ++tableState.repeatCounter;
    drawResult.countsRepeat = 0;
    flowState.dealerPasses = 0;
    flowState.drawBannerAngle = std::numbers::pi / 2;
    EnterState(kDrawBanner);
    drawResult.tenpaiCount = 0;
    for (SeatState& s : seatState) s.isTenpai = 0;
}

void NotenPayments() {
    paymentTable = PaymentTable{};
    int32_t tenpai[4], n = 0;
    for (int32_t s = 0; s < 4; ++s)
        if (seatState[s].isTenpai) tenpai[n++] = s;
    auto pay = [](int32_t from, int32_t to, int32_t amount) { paymentTable.pay[from][to] = amount; };
    if (n == 1 || n == 3) {
        // Every noten-to-tenpai pair moves 1000: 3000 in all either way.
        for (int32_t a = 0; a < 4; ++a)
            for (int32_t b = 0; b < 4; ++b)
                if (!seatState[a].isTenpai && seatState[b].isTenpai) pay(a, b, 1000);
    } else if (n == 2) {
        // Each noten seat pays one tenpai seat in full, never a split.
        struct Pairing { int32_t from0, to0, from1, to1; };
        static constexpr Pairing kPairing[4][4] = {
            {{}, {2, 1, 3, 0}, {1, 0, 3, 2}, {1, 0, 2, 3}},
            {{}, {}, {0, 1, 3, 2}, {0, 1, 2, 3}},
            {{}, {}, {}, {0, 3, 1, 2}},
            {},
        };
        const Pairing& p = kPairing[tenpai[0]][tenpai[1]];
        pay(p.from0, p.to0, 1500);
        pay(p.from1, p.to1, 1500);
    }
}

int32_t RankOfSeat(int32_t seat) {
    int32_t rank = 0;
    for (const SeatState& s : seatState) rank += s.score > seatState[seat].score ? 1 : 0;
    return rank;
}

void StartPaymentDisplay() {
    for (TenbouLane& lane : tenbouLanes) {
        lane.used = lane.released = lane.timer = 0;
        for (TenbouParticle& p : lane.stick) p.active = 0;
    }
    flowState.winWindowShown = sceneNumber == SCENE_WIN ? 1 : 0;
    for (int32_t a = 0; a < 4; ++a)
        for (int32_t b = 0; b < 4; ++b)
            if (a != b && paymentTable.pay[a][b] > 0) SpawnSticks(a, b, paymentTable.pay[a][b]);
}

void WinStep() {
    const int32_t winner = winResult.winner;
    switch (flowState.state) {
        case kWinReveal: {
            // The discarder of a ron keeps no gap where the tile left its
            // hand: it is closed at once, as the next draw would have.
            if (flowState.step == 0 && flowState.counter == 0) {
                flowState.counter = 1;
                if (!winResult.isTsumo) {
                    PackTehai();
                    SortTehai();
                }
            }
            if (flowState.step == 0 && BalloonUp()) return;
            Tehai& h = tehai[winner];
            h.faceUp[flowState.step] = h.laidDown[flowState.step] = 1;
            if (++flowState.step < 15) return;
            if (seatState[winner].isRiichi) {
                // Each ura indicator shown lies face up just above its stack.
                const int32_t aboveStack = 300 - (tileMetrics.L + kStackH) / 2 - tileMetrics.L;
                auto show = [aboveStack](int32_t e) {
                    Wanpai[e].shown = 1;
                    Wanpai[e].y = aboveStack;
                };
                if (optionRecord.UraDora) show(5);
                if (optionRecord.KanUraDora)
                    for (int32_t k = 0; k < 4; ++k)
                        if (Wanpai[k].taken) show(7 + 2 * k);
            }
            EnterState(kWinConfirm);
            return;
        }
        case kWinConfirm:
            if (!ConfirmAfterDelay()) return;
            PlayTableMusic(kMusicWin);
            EnterState(kWinSpeech);
            return;
        case kWinSpeech: {
            const int32_t payer = winResult.payer, points = winResult.points, tsumo = winResult.isTsumo;
            SpeakEvent(winner, kEventWinner, payer, points, payer == winner ? 1 : 0);
            if (payer == winner) {
                for (int32_t s = 1; s < 4; ++s)
                    if (s != winner) SpeakEvent(s, kEventLoser, winner, points, tsumo);
            } else {
                SpeakEvent(payer, kEventLoser, winner, points, tsumo);
            }
            EnterState(kWinBalloons);
            return;
        }
        case kWinBalloons:
            if (BalloonUp()) return;
            EnterState(kWinWindow);
            return;
        case kWinWindow:
            if (!ConfirmAfterDelay()) return;
            flowState.dealerPasses = winResult.dealerWon ? 0 : 1;
            flowState.repeatContinues = winResult.dealerWon ? 1 : 0;
            AnnounceDealEnd(false);
            GoToPayment();
            return;
        default:
            return;
    }
}

void PaymentStep() {
    switch (flowState.state) {
        case kPayAmounts:
            if (Confirmed()) EnterState(kPaySticks);
            return;
        case kPaySticks:
            if (!ReleaseSticks()) {
                for (TenbouLane& lane : tenbouLanes)
                    for (int32_t i = 0; i < lane.used && i < kTenbouLane; ++i)
                        if (lane.stick[i].active) MoveStick(lane.stick[i]);
                return;
            }
            for (TenbouLane& lane : tenbouLanes)
                for (int32_t i = 0; i < lane.used; ++i) lane.stick[i].active = 0;
            EnterState(kPayApply);
            return;
        case kPayApply:
            ApplyPayments();
            EnterState(kPayPlates);
            return;
        case kPayPlates:
            if (!Confirmed()) return;
            if (flowState.continuedDeal) {
                if (tableEvents.fadeOutTo) tableEvents.fadeOutTo(SCENE_RECORD_VIEW);
                EnterState(kPayLeave);
                return;
            }
            if (!AdvanceDeal()) return;
            if (tableEvents.fadeOutTo) tableEvents.fadeOutTo(SCENE_DEAL_START);
            EnterState(kPayLeave);
            return;
        case kPayLeave:
            if (tableEvents.changeScene) tableEvents.changeScene();
            return;
        default:
            return;
    }
}

void DrawnDealStep() {
    switch (flowState.state) {
        case kDrawBanner:
            if (flowState.drawBannerAngle > 0) {
                flowState.drawBannerAngle = std::max(0.0, flowState.drawBannerAngle - std::numbers::pi / 80);
                return;
            }
            if (!ConfirmAfterDelay()) return;
            PackTehai();
            SortTehai();
            EnterState(kDrawDecide);
            return;
        case kDrawDecide:
            if (drawResult.drawKind == 2) {
                // Four winds: nothing shown or paid, dealer and counter kept.
                AnnounceDealEnd(true);
                if (tableEvents.fadeOutTo)
                    tableEvents.fadeOutTo(flowState.continuedDeal ? SCENE_RECORD_VIEW : SCENE_DEAL_START);
                EnterState(kDrawLeave);
                return;
            }
            DecideShownHands();
            EnterState(kDrawLayDown);
            return;
        case kDrawLayDown: {
            const int32_t seat = flowState.step / 15, slot = flowState.step % 15;
            Tehai& h = tehai[seat];
            h.faceUp[slot] = seatState[seat].isTenpai;
            h.laidDown[slot] = 1;
            if (++flowState.step == 60) EnterState(kDrawSpeak);
            return;
        }
        case kDrawSpeak:
            if (!Confirmed()) return;
            for (int32_t s = 1; s < 4; ++s) SpeakEvent(s, kEventDraw, drawResult.drawKind);
            EnterState(kDrawWindow);
            return;
        case kDrawWindow:
            if (!ConfirmAfterDelay()) return;
            if (drawResult.drawKind == 0)
                NotenPayments();
            else
                paymentTable = PaymentTable{};
            AnnounceDealEnd(true);
            flowState.repeatContinues = 1;
            GoToPayment();
            return;
        case kDrawLeave:
            if (tableEvents.changeScene) tableEvents.changeScene();
            return;
        default:
            return;
    }
}
