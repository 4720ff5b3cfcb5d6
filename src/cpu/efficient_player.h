// The yardstick player: discards to the fewest tiles from a win (ties: the
// most unseen tiles that improve the hand), declares riichi whenever it is
// closed and tenpai, wins whenever it can and never calls or declares a kan.
// It knows only what its seat may see, from the deal's events.
#pragma once
#include "cpu/efficiency.h"
#include "table/players.h"

class EfficientPlayer : public DealPlayer {
public:
    EfficientPlayer();
    ~EfficientPlayer() override;
    EfficientPlayer(const EfficientPlayer&) = delete;
    EfficientPlayer& operator=(const EfficientPlayer&) = delete;

    void SetSeat(int seat) override { known.seat = seat; }
    void Speak(int, int, int, int, int) override {}
    void StartDeal() override {}
    int SelectSutehai() override;
    bool DecideChi(int, int* option) override { return *option = 0, false; }
    bool DecidePon(int) override { return false; }
    bool DecideMinkan(int) override { return false; }
    bool DecideKan(int* candidate) override { return *candidate = 0, false; }
    bool DecideReach(int* candidate) override;

    const SeatKnowledge& Knowledge() const { return known; }

private:
    static void Hear(const DealEvent& e, void* self);
    SeatKnowledge known;
};
