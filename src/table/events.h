// What the deal flow asks of the app layer (sound, music, balloons) without
// depending on it: the app fills these at start-up; an unset one is skipped,
// as in the simulator, where nothing is heard and no balloon ever shows.
#pragma once
#include <cstdint>

enum TableSound : int32_t {
    kSoundDiscard,     // played to its end: it paces the discards
    kSoundSticks,      // a point stick moves
    kSoundCursor,
    kSoundCancel,
    kSoundDecide,
};

enum TableMusic : int32_t {
    kMusicDeal,        // loops through the deal
    kMusicRiichi,      // loops from the first riichi
    kMusicWin,         // loops over the win display
    kMusicDrawJingle,  // once, at a draw
};

struct TableEvents {
    void (*playSound)(TableSound sound) = nullptr;
    void (*playMusic)(TableMusic music) = nullptr;
    void (*stopDealMusic)() = nullptr;
    // A win has been scored: the result display shows (a ron) or hides (a
    // tsumo) the highlight of the winning discard.
    void (*winScored)(bool isRon) = nullptr;
};

inline TableEvents tableEvents{};

inline void PlayTableSound(TableSound s) {
    if (tableEvents.playSound) tableEvents.playSound(s);
}
inline void PlayTableMusic(TableMusic m) {
    if (tableEvents.playMusic) tableEvents.playMusic(m);
}
