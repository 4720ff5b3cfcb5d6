// A recorded game played back on the table records: each deal's entries put
// in the order of play, the wall they imply, and a picture of the table
// after every action, built once so that stepping either way is a copy.
// Everything here comes from a file: a record that does not hold together
// is refused with a reason, never trusted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/table_state.h"
#include "table/record_reader.h"

// One action of a deal, seats as the table numbers them (0 the player).
struct ReplayAction {
    enum Kind : uint8_t { kDraw, kDiscard, kCall, kConcealedKan, kAddedKan };
    Kind kind = kDraw;
    int8_t seat = 0;
    int8_t from = -1;       // a call: the discarder
    uint8_t riichi = 0;     // a discard that declares riichi
    uint8_t tsumogiri = 0;  // the tile just drawn
    uint8_t replacement = 0;  // a draw from the dead wall
    Claim claim = Claim::None;  // a call: Chi, Pon or OpenKan
    int32_t tile = 0;       // drawn, discarded, called, added or the kan's tile
    int32_t own[3] = {};    // a call: the hand tiles that joined it
};

// How a deal ended, seats as the table numbers them.
struct ReplayWin {
    int8_t winner = 0, payer = 0, responsible = 0;
    WinKind kind = WinKind::Ron;
    int32_t tile = 0;  // the tile won on (ron, robbed kan); 0 for a tsumo
    // The points the record gives ("7700点", "1000-2000点", "2000点∀"):
    // a ron's value, or a tsumo's total and its shares; 0 when it gives none.
    int32_t points = 0, shareFromChild = 0, shareFromDealer = 0;
};

// Reads a record's points text into the win; false (and the win untouched)
// when the text names no points.
bool ReadRecordPoints(const std::string& text, ReplayWin& win);

struct ReplayDeal {
    RecordDeal record;
    std::vector<ReplayAction> actions;
    int32_t wall[136] = {};   // in the order the table's wall is laid out
    int32_t dealer = 0, round = 0, dealNumber = 1;
    int32_t startScores[4] = {}, deltas[4] = {};
    std::vector<ReplayWin> wins;
    int32_t drawKind = -1;    // DrawKind of a drawn deal, -1 after a win
    std::string resultName;   // "和了", "流局", "九種九牌"...
};

struct ReplayGame {
    std::string names[4];     // by table seat
    int32_t playerOf[4] = {};  // the record's player number of each table seat
    int32_t reds[3] = {};      // red fives of man, pin, sou; -1 where the rule does not say
    bool hasHuman = false;     // one seat is "あなた"
    // The characters' numbers by seat for the portraits (kNone: none);
    // whoever knows the characters fills them in.
    int32_t opponentIndex[4] = {kNone, kNone, kNone, kNone};
    std::vector<ReplayDeal> deals;
    size_t mostSteps = 0;      // the longest deal's pictures
    // The game played on past the record's last deal ("cut"): the deals it
    // played, 0 when the record is whole.
    int32_t cutPlayed = 0;
};

// The whole record read and every deal put in order. False, with why, when
// the text is not a record or any deal is impossible (a tile drawn past the
// wall, a discard not in the hand, a fifth copy of a tile...).
bool LoadReplayGame(const std::string& text, ReplayGame& game, std::string* why = nullptr);
// One deal alone played through in the order its entries allow: the check
// the library of recorded games runs on every deal (SetRecordDealCheck).
bool CheckRecordDealPlays(const RecordDeal& deal, std::string* why = nullptr);

// The table as the drawing reads it at one moment.
struct TableSnapshot {
    SeatState seatState[4];
    Tehai tehai[4];
    Kawa kawa[4];
    FuuroView fuuroView[4];
    Mentsu mentsuList[4][4];
    int32_t kanCount[4];
    YamaEntry Yama[136];
    WanpaiEntry Wanpai[14];
    TableState tableState;
    WinResult winResult;
    DrawResult drawResult;
    PaymentTable paymentTable;
    uint8_t paoFlag[4][4];
    LastDiscardMark lastDiscardMark;
    int32_t portraitShift[4];  // the small portraits aside for the melds
    // What the picture is: the action it follows (-1 the dealt hands), the
    // deal's end (a win's window, the payments) or none.
    int32_t action;
    int32_t winShown;      // the index of the win whose window is up, or -1
    uint8_t paymentsShown;  // the deal's changes on the score plates
    uint8_t drawShown;      // a drawn deal's banner and its hands
};

// The deal's pictures into out (cleared; its capacity is kept, so with
// game.mostSteps reserved this allocates nothing). False when the deal
// cannot be laid on the table. The table records are left as the last
// picture; the deal events are not heard meanwhile.
bool BuildDealSnapshots(const ReplayGame& game, size_t deal, std::vector<TableSnapshot>& out);
// The picture into the table records; with allOpen every hand face up.
// A win's picture judges the winner's hand again for its window.
void RestoreSnapshot(const ReplayGame& game, size_t deal, const TableSnapshot& s, bool allOpen);
// The seat whose turn the picture is (after its draw, before its discard),
// or -1.
int32_t SnapshotTurnSeat(const ReplayGame& game, size_t deal, const TableSnapshot& s);

// ここから打つ: the scene a deal played on from the picture resumes at, the
// player (seat 0) in its turn: SCENE_AFTER_DRAW after a draw, a kan's
// replacement or an open kan, SCENE_DISCARD after a chi or pon; 0 when the
// picture is no turn of the player's or the record has no player.
uint32_t ContinueScene(const ReplayGame& game, size_t deal, const TableSnapshot& s);
// The table put at the picture to be played on: the hands closed, the
// wall's untaken tiles in the order the record drew them (the unseen ones
// as the wall was filled), opponents[1..3] (opponent numbers) seated as
// the deal's players and told of the deal, the flow's counters at
// ContinueScene's scene. The deal is marked continued (no game record
// hears it; its end goes back to the viewer). The caller changes the
// scene. False, nothing changed, when ContinueScene is 0.
bool ContinueDeal(const ReplayGame& game, size_t deal, const TableSnapshot& s, const int32_t opponents[4]);
// Back from a continued deal: the mark cleared, the game record listening again.
void EndContinuedDeal();
