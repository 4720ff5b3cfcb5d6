// What the deal flow asks of the app layer (sound, display) without
// depending on it: the app fills these at start-up; unset ones are skipped,
// as in the simulator.
#pragma once

struct TableEvents {
    // A win has been scored: the deal's music ends and the result display
    // shows (a ron) or hides (a tsumo) the highlight of the winning discard.
    void (*winScored)(bool isRon) = nullptr;
};

inline TableEvents tableEvents{};
