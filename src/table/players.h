// What the deal flow asks of a seat's player at its fixed decision points.
// The computer opponents implement it (the cpu layer); the simulator seats
// its own players through it. A call runs to completion within the step.
#pragma once
#include <cstdint>

class DealPlayer {
public:
    virtual ~DealPlayer() = default;
    // The seat the player sits at for this game (set by the seat draw).
    virtual void SetSeat(int seat) = 0;
    // position = seat - 1; the event numbers and values as the flow sends them.
    virtual void Speak(int position, int event, int value1, int value2, int value3) = 0;
    virtual void StartDeal() = 0;
    // The hand slot to discard; always an occupied slot.
    virtual int SelectSutehai() = 0;
    // Out arguments are written also when the answer is no (then 0).
    virtual bool DecideChi(int tile, int* option) = 0;
    virtual bool DecidePon(int tile) = 0;
    virtual bool DecideMinkan(int tile) = 0;
    virtual bool DecideKan(int* candidate) = 0;
    virtual bool DecideReach(int* candidate) = 0;
    // A win the tests allow: by tsumo, or by ron on the offered tile. The
    // characters always win; an outside player may pass (a ron passed is
    // furiten, as for the human seat).
    virtual bool DecideWin(bool /*tsumo*/) { return true; }
    // Nine terminals on the seat's first draw: declare the draw.
    virtual bool DecideNineTerminals() { return false; }
    // After a chi or pon it accepted: the two hand tiles the call takes,
    // when the player names them (a red five apart from a plain one); false
    // leaves the choice to the table.
    virtual bool CalledTiles(int32_t tiles[2]) {
        tiles[0] = tiles[1] = 0;
        return false;
    }
};

// The players by opponent number (SeatState::opponentIndex): the app points
// them at the opponent objects, the simulator at its own.
inline constexpr int32_t kPlayerSlots = 8;
inline DealPlayer* dealPlayers[kPlayerSlots] = {};

// The player of a computer seat (1-3), or nullptr.
DealPlayer* PlayerOfSeat(int32_t seat);

// Declarations (pon, kan, chi, riichi, tsumo, ron) and the final place
// are always spoken; other events only while HideExtraBalloons is off.
inline constexpr int kEventGreeting = 1, kEventLastPlace = 2, kEventDraw = 3, kEventPon = 4,
                     kEventCalledFrom = 5, kEventKan = 6, kEventChi = 7, kEventRiichi = 8,
                     kEventOtherRiichi = 9, kEventTsumo = 10, kEventRon = 11, kEventWinner = 13,
                     kEventLoser = 14;
void SpeakEvent(int32_t seat, int event, int value1 = 0, int value2 = 0, int value3 = 0);
