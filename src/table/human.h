// How the human seat (seat 0) answers. The deal scenes read it once per
// frame while they wait for the player: the app fills it from the keys,
// mouse and pad (with the cursor, repeat and hover rules), the simulator
// from a player's decisions. -1 always means "nothing yet".
#pragma once
#include <cstdint>

struct HumanInput {
    // The discard scene, with the bar closed: a hand slot, or -1.
    int32_t (*discard)() = nullptr;
    // The button bar: -1, kNone (the bar was toggled: passing a prompt), or
    // a button index (ActionButton).
    int32_t (*actionBar)() = nullptr;
    // The active choice list: -1, kNone (cancelled), or an entry.
    int32_t (*choice)() = nullptr;
    // The seat draw: a SeatDrawTile record, or -1.
    int32_t (*seatDrawPick)() = nullptr;
    // Confirm on the result screens (not while the hide input is held).
    bool (*confirm)() = nullptr;
    // The hide-windows input is held: result windows hidden, no confirm.
    bool (*hideHeld)() = nullptr;
};

inline HumanInput humanInput{};
