// Scripted players for whole games through the real frame loop: a short
// rule set and a player that uses the keyboard alone.
#pragma once
#include <cstdint>
#include <cstring>

#include "app/input.h"
#include "app/platform/platform.h"
#include "app/scene.h"
#include "app/selection.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"

// A short game: East only, and a noten dealer passes the deal.
inline void ShortGameRules() {
    optionRecord.LastRound = 0;
    for (uint8_t& on : optionRecord.NotenDealerLoses) on = 1;
    optionRecord.ComSpeed = 1;
}

// The scripted players' rhythm: every input released, then an answer on
// every other frame and never in a scene's first frame (buttons are switched
// on during it).
class Alternating {
protected:
    bool Ready(plat::RawInput& in) {
        in.padBits = 0;
        std::memset(in.keys, 0, sizeof in.keys);
        in.mouseButtons = 0;
        const bool fresh = sceneNumber != scene_;
        scene_ = sceneNumber;
        if (pressed_ || fresh) {
            pressed_ = false;
            return false;
        }
        pressed_ = true;
        return true;
    }
    // This frame's answer is none after all: the next frame may answer.
    void Skip() { pressed_ = false; }

private:
    uint32_t scene_ = kSceneCount;
    bool pressed_ = false;
};

// A player with the keyboard alone: Enter on the title; Z on a selection
// card, or Right past a chosen one; Z on the seat draw, the results and
// the ranking, and to discard the drawn tile; F2 when a win or the
// nine-terminals draw is offered; Esc to pass any other prompt. (The Z and
// arrow keys reach the game as pad bits, as the platform maps them.) It
// answers every other frame, and never in a scene's first frame.
class KeyboardPlayer : Alternating {
public:
    void Act(plat::RawInput& in) {
        if (!Ready(in)) return;
        const bool win = actionBar.enabled[kButtonWin] != 0;
        switch (sceneNumber) {
        case SCENE_TITLE: in.keys[KEY_RETURN] = 1; break;
        case SCENE_SELECTION: {
            const SelectionState& s = selectionState;
            in.padBits = s.cursor >= 0 && s.cursor < 4 && s.selected[s.cursor] ? PAD_RIGHT : PAD_Z;
            break;
        }
        case SCENE_RETURN_TO_TITLE: Skip(); break;
        case SCENE_PROMPT: in.keys[win ? KEY_F1 + kButtonWin : KEY_ESCAPE] = 1; break;
        case SCENE_DISCARD:
            if (tableState.turnSeat == 0 && win) in.keys[KEY_F1 + kButtonWin] = 1;
            else in.padBits = PAD_Z;
            break;
        default: in.padBits = PAD_Z; break;
        }
    }
};
