// The table records: seats, hands, rivers, melds, wall, dead wall, the
// counters of the game and the deal, claims and the results of a deal.
// Plain data with static storage; the deal flow writes them, the hand
// analysis writes the wait flags, the win result and the payments, the
// renderer and the opponents only read. Header-only so that the rules
// engine can read them without linking the table library.
#pragma once
#include <cstdint>
#include <cstring>

inline constexpr int32_t kNone = 0x7fff;  // absent index, tile or position

// The kinds of meld as FuuroView::meldType stores them; an added kan is
// stored as an open kan.
enum MeldType : int32_t {
    kMeldChi = 1,
    kMeldPon = 2,
    kMeldOpenKan = 3,
    kMeldConcealedKan = 4,
};

// Mentsu::openState and Mentsu::setKind.
inline constexpr int32_t kConcealed = 1, kOpen = 2;
inline constexpr int32_t kSetRun = 1, kSetTriplet = 2, kSetKan = 3;

// The one source of the tiles' geometry: W and L, an upright tile image's
// width and height (the loader refuses tile images of another size); G, the
// width of a glyph of the round-name font (the deal banner); kStackH, the
// offset between the two layers of a stack.
struct TileMetrics {
    int32_t W = 25;
    int32_t L = 35;
    int32_t G = 48;
};
inline constexpr TileMetrics tileMetrics{};
inline constexpr int32_t kStackH = 20;

// Where a seat's drawn tile came from: the wall, the dead wall after an
// open kan on a seat's discard (that seat pays a tsumo on it under KanPao),
// or the dead wall after a kan from the hand.
enum class ReplacementSource : int32_t {
    None = 0,
    OpenKanOfSeat0 = 1,  // .. OpenKanOfSeat0 + 3
    OwnKan = 5,
};
inline ReplacementSource ReplacementAfterOpenKan(int32_t discarder) {
    return static_cast<ReplacementSource>(static_cast<int32_t>(ReplacementSource::OpenKanOfSeat0) + discarder);
}
// The seat whose discard the open kan took, or -1.
inline int32_t OpenKanDiscarder(ReplacementSource r) {
    const int32_t v = static_cast<int32_t>(r) - static_cast<int32_t>(ReplacementSource::OpenKanOfSeat0);
    return v >= 0 && v <= 3 ? v : -1;
}

// TurnLists::kanRef of a concealed kan.
inline constexpr int32_t kKanRefConcealed = 99;

struct SeatState {
    int32_t score;
    int32_t opponentIndex;
    int32_t seatWind;                  // 0 East (dealer) .. 3 North
    uint8_t isTenpai;
    uint8_t hasDiscarded;              // first go-around over
    uint8_t isRiichi;
    uint8_t isDoubleRiichi;
    uint8_t isIppatsu;
    uint8_t hasCalled;                 // chi, pon or open kan made: open hand
    uint8_t riichiFuriten;
    uint8_t passFuriten;
    uint8_t waitKinds[44];             // by kind, written by CheckRonMachi
    uint8_t discardedKinds[44];
    uint8_t discardedBeforeRiichi[44];
    uint8_t passedAfterRiichi[44];
};

struct Tehai {
    int32_t tile[15];                  // 0 = empty slot
    int32_t image[15];
    int32_t x[15], y[15];
    int32_t orientation[15];
    uint8_t faceUp[15];
    uint8_t laidDown[15];
    int32_t count;
};

struct Kawa {
    int32_t tile[48];
    int32_t image[48];
    int32_t x[48], y[48];
    int32_t count;                     // never decreases within a deal
    int32_t orientation[48];
    int32_t width[48];
};

struct FuuroView {
    int32_t tile[64];
    int32_t image[64];
    uint8_t faceUp[64];
    int32_t x[64], y[64];
    int32_t count;
    int32_t orientation[64];
    int32_t width[64];
    int32_t meldNo[64];
    int32_t meldType[64];              // MeldType, per meld number
    int32_t meldCount;                 // melds made, 0-4
};

// A set: the seat's melds and the winning decompositions share it.
struct Mentsu {
    int32_t openState;                 // kConcealed or kOpen
    int32_t setKind;                   // kSetRun, kSetTriplet or kSetKan
    int32_t tile[3];                   // lowest first; a kan stores three of four
};

struct YamaEntry {
    int32_t tile;
    uint8_t taken;
};

// Dead wall: 0-3 replacement tiles, 4/6/8/10/12 dora and kan-dora
// indicators, 5/7/9/11/13 the matching ura indicators.
struct WanpaiEntry {
    int32_t tile;
    int32_t image;
    uint8_t taken;
    uint8_t shown;
    int32_t x, y;
};

struct TableState {
    int32_t dealer;
    int32_t firstDealer;
    int32_t roundIndex;                // 0 East .. 3 North
    int32_t dealNumber;                // 1-4
    int32_t repeatCounter;
    int32_t riichiSticks;
    int32_t dealOrder[4];
    int32_t turnSeat;
    int32_t lastDiscard;
    int32_t lastDiscarder;
    ReplacementSource rinshanSource;   // where the tile just drawn came from
    uint8_t nineTerminalsOpen;
    uint8_t fourKanPending;
    int32_t frameCounter;
    // Yama's entries not taken, kept by the wall's operations (who sets the
    // flags by hand calls RecountWall).
    int32_t wallLeft;
};

// How a win is made: on a discard, from the wall, by robbing an added kan,
// or from the dead wall after a kan.
enum class WinKind : int32_t {
    Ron = 1,
    Tsumo = 2,
    Chankan = 3,
    Rinshan = 4,
};

// A seat's claim on a discard; the human's answer (ClaimState::claim[3])
// may also be Passed.
enum class Claim : int32_t {
    None = 0,
    Ron = 1,
    Pon = 2,
    OpenKan = 3,
    Chi = 4,
    Passed = kNone,
};

struct ClaimState {
    int32_t otherSeat[3];
    Claim claim[4];                    // by otherSeat, then the human's answer
    int32_t ronSeats[3];
    int32_t ronCount;
    WinKind checkMode;                 // Ron on a discard, Chankan on an added kan
    int32_t checkSeat;
    int32_t checkTile;
};

struct WinResult {
    int32_t winner;
    int32_t payer;
    uint8_t isTsumo;
    int32_t points;
    uint8_t dealerWon;
    // A tsumo's shares before the repeat counter: each non-dealer's and the
    // dealer's (after a dealer's win, each one's twice).
    int32_t shareFromChild, shareFromDealer;
};

struct DrawResult {
    int32_t drawKind;                  // 0 exhaustive .. 5 three rons
    uint8_t countsRepeat;
    int32_t tenpaiCount;
    int32_t declarer;
};

struct PaymentTable {
    int32_t pay[4][4];                 // pay[a][b]: seat a pays seat b
    int32_t bonus[4];                  // riichi deposits received
};

struct LastDiscardMark {
    int32_t x, y, width, orientation;
};

struct SeatDrawTile {
    int32_t x, y;
    int32_t tile;
    int32_t image;
    uint8_t faceUp;
    int32_t takenBy;
};

// Lists valid only while the scene that filled them runs. The riichi
// discards themselves are the rules engine's ReachSutehaiList.
struct TurnLists {
    int32_t chiOption[5][3];           // two hand tiles, then the called tile
    int32_t chiCount;
    int32_t chiChosen[2];
    int32_t kanTile[4];
    int32_t kanRef[4];                 // kKanRefConcealed, else FuuroView slot of the pon
    int32_t kanCount;
    int32_t kanChosen;
    int32_t riichiChosen;
    int32_t callSeat;
    int32_t callFrom;
    Claim callKind;                    // Pon, OpenKan or Chi
    // The turn seat's ippatsu chance as its draw was checked for tsumo; the
    // flag itself is cleared before the player answers the win button.
    uint8_t drawIppatsu;
    // By seat: the two hand tiles the caller of a chi or pon named, each
    // red or plain (0: the table's choice); cleared by every discard.
    int32_t namedTiles[4][2];
};

// The records' storage, one of each. Only the deal flow writes them (and
// what stands in for it: the simulator, the tools, the tests), compiled
// with MAHJONG_TABLE_WRITER; every other layer (the characters, the app)
// sees them read-only, so that a write from there does not compile.
namespace table_records {
inline SeatState seatState[4];
inline Tehai tehai[4];
inline Kawa kawa[4];
inline FuuroView fuuroView[4];
inline Mentsu mentsuList[4][4];        // [seat][meld number]
inline int32_t kanCount[4];
inline YamaEntry Yama[136];
inline WanpaiEntry Wanpai[14];
inline TableState tableState;
inline ClaimState claimState;
inline WinResult winResult;
inline DrawResult drawResult;
inline PaymentTable paymentTable;
inline uint8_t paoFlag[4][4];          // [winner][responsible seat]
inline LastDiscardMark lastDiscardMark;
inline SeatDrawTile seatDrawTile[4];
inline TurnLists turnLists;

}  // namespace table_records

#define MAHJONG_TABLE_RECORDS(X)                                                                          \
    X(seatState) X(tehai) X(kawa) X(fuuroView) X(mentsuList) X(kanCount) X(Yama) X(Wanpai) X(tableState) \
    X(claimState) X(winResult) X(drawResult) X(paymentTable) X(paoFlag) X(lastDiscardMark) X(seatDrawTile) \
    X(turnLists)
#ifdef MAHJONG_TABLE_WRITER
#define MAHJONG_EXPOSE_TABLE_RECORD(name) using table_records::name;
#else
#define MAHJONG_EXPOSE_TABLE_RECORD(name) inline const auto& name = table_records::name;
#endif
MAHJONG_TABLE_RECORDS(MAHJONG_EXPOSE_TABLE_RECORD)
#undef MAHJONG_EXPOSE_TABLE_RECORD

// TableState::wallLeft counted again from Yama's flags.
inline void RecountWall() {
    int32_t left = 0;
    for (const YamaEntry& e : table_records::Yama) left += e.taken ? 0 : 1;
    table_records::tableState.wallLeft = left;
}

// Every table record back to zero: a clean table for tests and a new game.
inline void ResetTableState() {
    std::memset(table_records::seatState, 0, sizeof table_records::seatState);
    std::memset(table_records::tehai, 0, sizeof table_records::tehai);
    std::memset(table_records::kawa, 0, sizeof table_records::kawa);
    std::memset(table_records::fuuroView, 0, sizeof table_records::fuuroView);
    std::memset(table_records::mentsuList, 0, sizeof table_records::mentsuList);
    std::memset(table_records::kanCount, 0, sizeof table_records::kanCount);
    std::memset(table_records::Yama, 0, sizeof table_records::Yama);
    std::memset(table_records::Wanpai, 0, sizeof table_records::Wanpai);
    table_records::tableState = TableState{};
    table_records::claimState = ClaimState{};
    table_records::winResult = WinResult{};
    table_records::drawResult = DrawResult{};
    table_records::paymentTable = PaymentTable{};
    std::memset(table_records::paoFlag, 0, sizeof table_records::paoFlag);
    table_records::lastDiscardMark = LastDiscardMark{};
    std::memset(table_records::seatDrawTile, 0, sizeof table_records::seatDrawTile);
    table_records::turnLists = TurnLists{};
    RecountWall();
}
