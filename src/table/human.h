// How the human seat (seat 0) answers. The deal scenes read it once per
// frame while they wait for the player: the app fills it from the keys,
// mouse and pad (with the cursor, repeat and hover rules, whose state it
// keeps itself), the simulator from a player's decisions. -1 always means
// "nothing yet". `fresh` marks the first read of a new turn, prompt, list
// or pick: the reader puts its cursor where that one starts.
#pragma once
#include <cstdint>

struct HumanInput {
    // The discard scene, with the bar closed: a hand slot, or -1; fresh on
    // the turn's first frame (the cursor starts on the last tile).
    int32_t (*discard)(bool fresh) = nullptr;
    // The button bar: -1, kNone (the bar toggled: Esc, X, right click), or a
    // button pressed (ActionButton; Pass included). The flow opens and
    // closes the bar; fresh: the cursor goes to the first offered action.
    int32_t (*actionBar)(bool fresh) = nullptr;
    // The active choice list: -1, kNone (cancelled), or an entry.
    int32_t (*choice)(bool fresh) = nullptr;
    // The seat draw: a SeatDrawTile record, or -1 (fresh: the cursor on 1).
    int32_t (*seatDrawPick)(bool fresh) = nullptr;
    // Confirm on the result screens (not while the hide input is held).
    bool (*confirm)() = nullptr;
    // The hide-windows input is held: result windows hidden, no confirm.
    bool (*hideHeld)() = nullptr;
};

inline HumanInput humanInput{};
