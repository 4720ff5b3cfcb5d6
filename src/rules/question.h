// A win question: everything the judge, the yaku and the scorer read
// about a hand and the situation it is won in, as plain data. The deal
// builds one from its table (rules/seat_question.h), the hand scorer from
// its arguments; the engine reads nothing else.
#pragma once
#include <cstdint>

#include "records/option_record.h"
#include "records/table_state.h"

struct WinQuestion {
    // The hand.
    int32_t hand[14];                  // concealed tiles as held; after a draw the drawn tile last
    int32_t handCount;
    int32_t offeredTile;               // the discard or added kan tile of a ron; 0 or 63 for none
    Mentsu melds[4];                   // called sets and concealed kans
    int32_t meldCount;
    bool open;                         // a chi, pon or open kan was made
    // The seat's situation.
    int32_t seatWind;                  // 0 East .. 3 North
    int32_t roundWind;
    bool riichi, doubleRiichi, ippatsu;
    bool firstGoAround;                // the seat has not discarded yet
    int32_t wallLeft;                  // tiles left to draw from the live wall
    int32_t score;                     // riichi stakes 1000
    // The indicators turned over: the dora's first, then one per kan
    // replacement taken; the ura indicators in the same order.
    int32_t doraIndicator[5];
    int32_t uraIndicator[5];
    int32_t indicatorCount;
    WinKind kind;
    OptionRecord rules;                // the rules in force
    // Scoring.
    int32_t winner;
    int32_t payer;                     // the discarder, the winner for a tsumo, or the responsible seat
    bool tsumo;
    int32_t seatWinds[4];
    uint8_t responsible[4];            // seats liable for the winner's hand (包)
    int32_t repeatCounter;
    int32_t riichiSticks;
};

// What scoring a win hands back to the table.
struct WinSettlement {
    int32_t points;
    bool dealerWon;
    int32_t pay[4][4];                 // pay[a][b]: seat a pays seat b; 0 where nothing is paid
    int32_t bonus[4];                  // the riichi deposits the winner takes
};
