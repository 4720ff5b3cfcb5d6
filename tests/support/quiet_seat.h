// A test stand-in for a computer seat: discards the tile it drew, never
// calls, declares nothing and never speaks, so that a deal runs to its
// exhaustive draw with no new text to render.
#pragma once
#include "records/table_state.h"
#include "table/players.h"

class QuietSeat : public DealPlayer {
public:
    int seat = 1;
    void SetSeat(int s) override { seat = s; }
    void Speak(int, int, int, int, int) override {}
    void StartDeal() override {}
    int SelectSutehai() override {
        for (int i = 14; i >= 0; --i)
            if (tehai[seat].tile[i]) return i;
        return 0;
    }
    bool DecideChi(int, int* option) override { return *option = 0, false; }
    bool DecidePon(int) override { return false; }
    bool DecideMinkan(int) override { return false; }
    bool DecideKan(int* candidate) override { return *candidate = 0, false; }
    bool DecideReach(int* candidate) override { return *candidate = 0, false; }
};
