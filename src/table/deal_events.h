// One stream of typed events out of the deal flow: each change of the
// table is announced once, at the place where it happens, and everything
// that follows the play (the game record, sound and music, the simulator's
// figures, an outside player's view) listens instead of adding a hook
// beside each change. Events are plain values on the stack: emitting one
// allocates nothing, and listeners get them in order, synchronously.
#pragma once
#include <cstdint>

struct OptionRecord;

enum class DealEventKind : uint8_t {
    GameStart,       // the tile set is built for a new game
    DealStart,       // hands dealt and sorted; the dealer's 14th tile follows as a Draw
    Draw,            // from the wall, or the dead wall (replacement)
    Discard,
    Chi,
    Pon,
    OpenKan,
    AddedKan,
    ConcealedKan,
    NewDora,         // a kan dora indicator turned over
    RiichiAccepted,  // the declaration's stick is on the table
    Win,
    DrawnDeal,       // the deal ends without a winner
    DealEnd,         // the deal's payments are settled (or none are due)
    GameEnd,
};

// How a deal ends without a winner (DrawResult::drawKind).
enum class DrawKind : int32_t {
    Exhaustive = 0,
    NineTerminals = 1,
    FourWinds = 2,
    FourKans = 3,
    FourRiichi = 4,
    ThreeRons = 5,
};

inline constexpr int32_t kMaxEventYaku = 32;

struct EventYaku {
    int16_t id;   // the judge's yaku id
    int16_t han;  // 13 per yakuman
};

// Seats are table seats (0 the human). Tiles are table codes, red fives
// flagged; 0 is a tile the listener may not see (a seat's view) or none.
struct DealEvent {
    DealEventKind kind = DealEventKind::GameStart;
    int8_t seat = -1;  // who acts: drawer, discarder, caller, kan seat, riichi seat, winner, declarer
    int8_t from = -1;  // calls: the discarder; a win: the payer (the winner on a tsumo)
    int32_t tile = 0;  // drawn, discarded, called or added tile; a new dora indicator; the winning tile
    // Every kind: a deal played on from a record (ここから打つ), practice
    // that no record or figure counts.
    bool continued = false;

    // Draw
    bool replacement = false;  // from the dead wall, after a kan
    // Discard
    bool tsumogiri = false;    // the tile just drawn
    bool riichi = false;       // the riichi declaration tile
    // Chi, Pon, OpenKan: the hand tiles that joined the called one (2, 2, 3);
    // ConcealedKan: the four tiles; AddedKan: the pon's three tiles first.
    int32_t meld[4] = {};

    // GameStart
    const OptionRecord* rules = nullptr;
    int32_t opponent[4] = {};  // SeatState::opponentIndex by seat

    // DealStart (scores also at DealEnd and GameEnd)
    int32_t round = 0, dealNumber = 0, dealer = 0, firstDealer = 0;
    int32_t repeatCounter = 0, riichiSticks = 0;
    int32_t scores[4] = {};
    int32_t doraIndicator = 0;
    int32_t hands[4][14] = {};  // the 13 dealt tiles of each seat; DealEnd: the hands shown

    // Win
    bool tsumo = false;
    bool robbedKan = false;          // a ron on an added kan
    int8_t responsible = -1;         // the seat that pays for the winner (itself if none)
    int32_t han = 0, fu = 0, points = 0;
    bool dealerWon = false;
    bool yakuman = false;
    int32_t yakuCount = 0;
    EventYaku yaku[kMaxEventYaku] = {};
    int32_t doraCount = 0, redCount = 0, uraCount = 0;  // the judge's ドラ split by source
    int32_t uraIndicators[5] = {};
    int32_t uraIndicatorCount = 0;
    int32_t winHand[14] = {};        // the winner's concealed tiles, the winning tile last
    int32_t winHandCount = 0;
    // The sets of the winning decomposition that are triplets or kans, by
    // kind (0 for a run); valid only for the sets-and-pair shapes.
    int32_t tripletKinds[4] = {};
    bool setsKnown = false;
    int32_t seatWind = 0;            // the winner's

    // Win, DealEnd: the points each seat gains (negative: pays)
    int32_t deltas[4] = {};

    // DrawnDeal
    DrawKind drawKind = DrawKind::Exhaustive;
    // DealEnd after a draw: the seats shown tenpai (their hands in `hands`)
    bool tenpai[4] = {};
    bool drawn = false;

    // Win, DrawnDeal: the table's invariants as the deal ended (nullptr: all hold)
    const char* fault = nullptr;

    // GameEnd: 0 first .. 3 last
    int32_t ranks[4] = {};
};

using DealListener = void (*)(const DealEvent& e, void* context);

// Listeners in the order they were added; at most kMaxDealListeners (room
// for every seat's player listening, three mjai seats among them, beside
// the record, the sim's figures and logs and the app's helps). The same
// pair is added once. False, said once on stderr, when there is no room.
inline constexpr int kMaxDealListeners = 16;
bool AddDealListener(DealListener listener, void* context = nullptr);
void RemoveDealListener(DealListener listener, void* context = nullptr);
void EmitDealEvent(const DealEvent& e);
// While muted nothing is emitted: a recorded deal laid on the table again
// is no play for the record, the sound or an outside player.
void MuteDealEvents(bool muted);

// The event as `seat` may see it: the other seats' dealt hands and drawn
// tiles hidden (0). Every event is seen; only its content is filtered.
DealEvent SeatView(int seat, const DealEvent& e);
